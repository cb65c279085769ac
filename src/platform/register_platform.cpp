#include "platform/register_platform.h"

#include "platform/reflect/type_registry.h"
#include "platform/render/register_render.h"
#include "platform/ui/register_ui.h"

namespace sudsy {

void register_platform(TypeRegistry& registry) {
    register_render(registry);
    register_ui(registry);
}

} // namespace sudsy
