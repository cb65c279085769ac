#pragma once

#include <initializer_list>

#include <glm/glm.hpp>

namespace sudsy {

class Image;

// The size in pixels a downloaded picture needs to fill image widgets: each one's rectangle in canvas pixels,
// scaled by its parents up to the canvas and by the canvas to the screen, but never by less than one, so that a
// window that grows later to the reference height still gets a picture pixel per screen pixel.
class PictureSlot {
public:
    // The size that serves every image given (nullptr ones are left out): {0, 0}, the picture's own size, when one
    // of them is outside a canvas; {1, 1} when there is none, as nothing shows the picture.
    static glm::ivec2 Pixels(std::initializer_list<const Image*> images);

private:
    static glm::ivec2 PixelsOf(const Image& image);
};

} // namespace sudsy
