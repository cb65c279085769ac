#include "platform/render/sprite_renderer.h"

#include "platform/reflect/type_registry.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_device.h"
#include "platform/scene/transform.h"

namespace sudsy {

void SpriteRenderer::describe(TypeInfo<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX, false)
        .field("flipY", &SpriteRenderer::flipY, false);
}

std::array<glm::vec3, 4> SpriteRenderer::WorldCorners() const {
    const Transform& transform = GetTransform();
    if (!sprite) {
        const glm::vec3 at = transform.Position();
        return {at, at, at, at};
    }
    const glm::vec2 size = sprite->BoundsSize();
    const glm::vec2 min = -sprite->Pivot() * size;
    const glm::vec2 max = min + size;
    const glm::vec2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    const glm::vec2 local[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    std::array<glm::vec3, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = transform.TransformPoint(glm::vec3(local[i] * flip, 0.0f));
    }
    return corners;
}

void SpriteRenderer::Draw(const RenderContext& context) const {
    if (!sprite) {
        return;
    }
    const Quad quad = context.view.DeviceQuad(WorldCorners());
    const Sprite::Drawable drawable = sprite->ForDrawing(quad.Size());
    if (drawable.texture != nullptr) {
        context.device.DrawQuad(drawable.texture, drawable.source, quad, color);
    }
}

} // namespace sudsy
