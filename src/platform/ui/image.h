#pragma once

#include <memory>

#include "platform/render/fill.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace sudsy {

// A UI picture: the sprite stretched over the object's rectangle (a plain rectangle of the colour without a
// sprite), tinted by the colour. A fill amount below 1 shows only part of it (fillMethod 0 horizontal,
// 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360; fillOrigin and fillClockwise as docs/render.md gives).
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Fits the sprite inside the rectangle with its own aspect, centred on the rectangle.
    bool preserveAspect = false;
    // The picture goes on past each edge of its rectangle as its own mirror image, as far as the screen reaches: a
    // background of the reference size fills a 21:9 or a 4:3 screen without bars, at the scale of the play area in
    // front of it. Whole pictures only (a fill amount of 1).
    bool mirrorEdges = false;

    static void describe(TypeInfo<Image>& t);

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    void Draw(const UiDrawContext& context) const override;

private:
    void DrawMirrored(const UiDrawContext& context, const RectTransform& rect, glm::vec2 min, glm::vec2 size,
                      const Texture* texture, const RectF& source, const Color& tint) const;
};

} // namespace sudsy
