/*
 * Adds the render components to the given type registry and records Renderer, added just before,
 * as the base of SpriteRenderer.
 */
#include "platform/render/register_render.h"

#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace sudsy {

void register_render(TypeRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<Renderer>("Renderer");
    registry.inherit<SpriteRenderer, Renderer>(registry.add<SpriteRenderer>("SpriteRenderer"));
}

} // namespace sudsy
