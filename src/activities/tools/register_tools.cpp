#include "activities/tools/register_tools.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_tools(TypeRegistry&) {}

} // namespace sudsy
