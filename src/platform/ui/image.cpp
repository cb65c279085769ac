#include "platform/ui/image.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/render/render_device.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

void Image::describe(TypeInfo<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount, 1.0f)
        .field("fillMethod", &Image::fillMethod, FillMethod::Radial360)
        .field("fillOrigin", &Image::fillOrigin, 0)
        .field("fillClockwise", &Image::fillClockwise, true)
        .field("preserveAspect", &Image::preserveAspect, false);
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
    // Without a sprite the image is a plain rectangle of its colour; a sprite still being rasterised shows nothing.
    const Sprite::Drawable drawable = sprite ? sprite->ForDrawing(quad.Size()) : Sprite::Drawable{};
    if (sprite && drawable.texture == nullptr) {
        return;
    }
    const Texture* texture = drawable.texture;
    const RectF& source = drawable.source;
    const Color tint = DrawColor(context.groupAlpha);
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount < 1.0f) {
        context.device.DrawFilled(texture, source, quad, tint, Fill{fillMethod, fillOrigin, amount, fillClockwise});
    } else {
        context.device.DrawQuad(texture, source, quad, tint);
    }
}

} // namespace sudsy
