#include "platform/render/sprite_renderer.h"

#include "platform/reflect/type_registry.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/transform.h"

namespace sudsy {

void SpriteRenderer::describe(TypeInfo<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .doc("the picture (an asset path)")
        .field("color", &SpriteRenderer::color)
        .doc("the tint")
        .field("flipX", &SpriteRenderer::flipX, false)
        .doc("mirrored left to right")
        .field("flipY", &SpriteRenderer::flipY, false)
        .doc("mirrored top to bottom")
        .about("Draws a sprite in the world at its transform's position, rotation and scale: the sprite is its pixel "
               "size / pixels per unit big (a 250 x 100 picture at 100 is 2.5 x 1 units at scale 1) and sits on its "
               "pivot. Flips mirror it about the pivot. The colour tints (multiplies) it.");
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
    // A faded-out sprite is not asked for its picture.
    if (!sprite || color.a <= 0.0f) {
        return;
    }
    const Quad quad = context.view.DeviceQuad(WorldCorners());
    // A sprite more than a screen away asks for no picture: the race's forty ground tiles, each larger than the
    // screen, are rasterised as the camera nears them, not all at once (they held 320 MB).
    const glm::vec2 screen(context.device.Size());
    if (!quad.WithinReach(screen, screen)) {
        return;
    }
    const Sprite::Drawable drawable = sprite->ForDrawing(quad.Size(), quad.ShownPart(screen));
    if (drawable.texture != nullptr) {
        context.device.DrawQuad(drawable.texture, drawable.source, quad.Part(drawable.part), color);
    }
}

} // namespace sudsy
