#include "activities/register_activities.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_activities(TypeRegistry&) {}

} // namespace sudsy
