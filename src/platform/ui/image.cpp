#include "platform/ui/image.h"

#include <algorithm>
#include <array>

#include "platform/reflect/type_registry.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

void Image::describe(TypeInfo<Image>& t) {
    t.field("sprite", &Image::sprite)
        .doc("the picture (an asset path); none draws a plain rectangle of the colour")
        .field("fillAmount", &Image::fillAmount, 1.0f)
        .doc("the share drawn, 0..1")
        .field("fillMethod", &Image::fillMethod, FillMethod::Radial360)
        .doc("how a partial fill is cut: 0 horizontal, 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360 "
             "(docs/render.md)")
        .field("fillOrigin", &Image::fillOrigin, 0)
        .doc("where the fill starts")
        .field("fillClockwise", &Image::fillClockwise, true)
        .doc("radial fills run clockwise")
        .field("preserveAspect", &Image::preserveAspect, false)
        .doc("Fits the sprite inside the rectangle with its own aspect, centred on the rectangle.")
        .field("mirrorEdges", &Image::mirrorEdges, false)
        .doc("A background: drawn at the play area's scale and continued past each edge as its own mirror image.")
        .about("A UI picture: the sprite stretched over the object's rectangle (a plain rectangle of the colour "
               "without a sprite), tinted by the colour. A fill amount below 1 shows only part of it (fillMethod 0 "
               "horizontal, 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360; fillOrigin and fillClockwise as "
               "docs/render.md gives).");
}

void Image::SetNativeSize() {
    if (sprite) {
        GetRectTransform().SetSize(sprite->PixelSize());
    }
}

void Image::Draw(const UiDrawContext& context) const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Color tint = DrawColor(context.groupAlpha);
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Nothing shows: the picture is not asked for (a closed door waiting to swing in costs no rasterising).
    if (tint.a <= 0.0f || amount <= 0.0f) {
        return;
    }
    glm::vec2 min = rect->RectMin();
    glm::vec2 size = rect->Size();
    if (preserveAspect && sprite && sprite->PixelSize().x > 0.0f && sprite->PixelSize().y > 0.0f) {
        const glm::vec2 picture = sprite->PixelSize();
        const float scale = std::min(size.x / picture.x, size.y / picture.y);
        const glm::vec2 fitted = picture * scale;
        min += (size - fitted) * 0.5f;
        size = fitted;
    }
    const Quad quad = context.view.DeviceQuad(rect->WorldCorners(min, size));
    // A partial fill needs the whole picture, and so does a mirrored one unless the picture covers the screen
    // (then no mirror image shows); other pictures need only what the screen shows.
    const glm::vec2 screen(context.device.Size());
    const bool covers = kWholeUnit.Contains(quad.ScreenInUnit(screen), glm::vec2(1e-4f));
    const RectF shown = amount < 1.0f || (mirrorEdges && !covers) ? kWholeUnit : quad.ShownPart(screen);
    // Without a sprite the image is a plain rectangle of its colour; a sprite still being rasterised shows nothing.
    const Sprite::Drawable drawable = sprite ? sprite->ForDrawing(quad.Size(), shown) : Sprite::Drawable{};
    if (sprite && drawable.texture == nullptr) {
        return;
    }
    const Texture* texture = drawable.texture;
    const RectF& source = drawable.source;
    const bool whole = drawable.part == kWholeUnit;
    if (amount < 1.0f) {
        // A picture held in part, until it is rasterised whole, is not drawn filled.
        if (whole) {
            context.device.DrawFilled(texture, source, quad, tint, Fill{fillMethod, fillOrigin, amount, fillClockwise});
        }
    } else if (mirrorEdges && whole) {
        DrawMirrored(context, *rect, min, size, texture, source, tint);
    } else {
        context.device.DrawQuad(texture, source, quad.Part(drawable.part), tint);
    }
}

void Image::DrawMirrored(const UiDrawContext& context, const RectTransform& rect, glm::vec2 min, glm::vec2 size,
                         const Texture* texture, const RectF& source, const Color& tint) const {
    // The picture and its eight mirrored neighbours; the screen reaches past the picture by less than its size.
    const glm::vec2 screen(context.device.Size());
    for (int row = -1; row <= 1; ++row) {
        for (int column = -1; column <= 1; ++column) {
            const std::array<glm::vec3, 4> corners = rect.WorldCorners(min + size * glm::vec2(column, row), size);
            // Mirrored by reading the texture backwards: the triangles keep their winding.
            RectF mirrored = source;
            if (column != 0) {
                mirrored = {mirrored.x + mirrored.w, mirrored.y, -mirrored.w, mirrored.h};
            }
            if (row != 0) {
                mirrored = {mirrored.x, mirrored.y + mirrored.h, mirrored.w, -mirrored.h};
            }
            const Quad quad = context.view.DeviceQuad(corners);
            glm::vec2 low(quad.corners[0]);
            glm::vec2 high(quad.corners[0]);
            for (const glm::vec2& corner : quad.corners) {
                low = glm::min(low, corner);
                high = glm::max(high, corner);
            }
            if (high.x > 0.0f && high.y > 0.0f && low.x < screen.x && low.y < screen.y) {
                context.device.DrawQuad(texture, mirrored, quad, tint);
            }
        }
    }
}

} // namespace sudsy
