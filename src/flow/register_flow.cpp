#include "flow/register_flow.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_flow(TypeRegistry&) {}

} // namespace sudsy
