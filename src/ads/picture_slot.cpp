/*
 * Computes the pixel size to ask for when one downloaded picture must fill several image widgets.
 * `Pixels` measures each widget through `PixelsOf` and keeps the larger width and the larger
 * height separately, so 200x50 and 100x80 give 200x80.
 */
#include "ads/picture_slot.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

glm::ivec2 PictureSlot::Pixels(std::initializer_list<const Image*> images) {
    glm::ivec2 largest{1, 1};
    for (const Image* image : images) {
        if (image == nullptr) {
            continue;
        }
        const glm::ivec2 pixels = PixelsOf(*image);
        // One image that cannot be measured settles the answer for all, whatever was gathered
        // before it.
        if (pixels == glm::ivec2(0, 0)) {
            return pixels;
        }
        largest = glm::max(largest, pixels);
    }
    return largest;
}

glm::ivec2 PictureSlot::PixelsOf(const Image& image) {
    Canvas* canvas = Canvas::RootOf(image.GetGameObject());
    const RectTransform* rect = image.GetGameObject().GetComponent<RectTransform>();
    if (canvas == nullptr || rect == nullptr) {
        return {0, 0};
    }
    glm::vec2 size = rect->Size();
    // The walk stops below the canvas object, whose share comes from `ScaleFactor` afterwards. A
    // 101x50 rectangle under a parent scaled by 0.5, with a factor of 1.5, gives 75.75x37.5,
    // rounded up to 76x38.
    for (const Transform* t = &image.GetTransform(); t != nullptr && &t->GetGameObject() != &canvas->GetGameObject();
         t = t->Parent()) {
        size *= glm::abs(glm::vec2(t->LocalScale()));
    }
    size *= std::max(1.0f, canvas->ScaleFactor());
    return {static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
}

} // namespace sudsy
