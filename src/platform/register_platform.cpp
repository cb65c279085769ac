#include "platform/register_platform.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_platform(TypeRegistry&) {}

} // namespace sudsy
