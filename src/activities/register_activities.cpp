#include "activities/register_activities.h"

#include "activities/cleaning/cleaning_manager.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_activities(TypeRegistry& registry) { registry.add<CleaningManager>("CleaningManager"); }

} // namespace sudsy
