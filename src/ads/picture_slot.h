#pragma once

#include <glm/glm.hpp>

namespace sudsy {

class Image;

// The size in pixels a downloaded picture needs to fill an image widget: its rectangle in canvas pixels, scaled by
// its parents up to the canvas and by the canvas to the screen, but never by less than one, so that a window that
// grows later to the reference height still gets a picture pixel per screen pixel.
class PictureSlot {
public:
    // {0, 0} (the picture's own size) without an image or outside a canvas.
    static glm::ivec2 Pixels(const Image* image);
};

} // namespace sudsy
