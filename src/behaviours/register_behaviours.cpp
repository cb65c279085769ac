#include "behaviours/register_behaviours.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_behaviours(TypeRegistry&) {}

} // namespace sudsy
