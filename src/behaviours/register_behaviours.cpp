#include "behaviours/register_behaviours.h"

#include "behaviours/obj_manager.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_behaviours(TypeRegistry& registry) {
    // The object record of the dress-up and the cloning utilities.
    registry.add<ObjManager>("ObjManager");
}

} // namespace sudsy
