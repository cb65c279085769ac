#include "core/register_core.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_core(TypeRegistry&) {}

} // namespace sudsy
