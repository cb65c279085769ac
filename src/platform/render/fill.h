#pragma once

#include <array>

#include <glm/glm.hpp>

namespace sudsy {

// How a UI image shows a part of itself. The numbering of the methods and origins is the one scene files use.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

struct Fill {
    FillMethod method = FillMethod::Horizontal;
    // Where the visible part starts.
    //   Horizontal: 0 left, 1 right.          Vertical: 0 bottom, 1 top.
    //   Radial90:  0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner the fan turns about).
    //   Radial180: 0 bottom, 1 left, 2 top, 3 right (the edge whose middle the fan turns about).
    //   Radial360: 0 bottom, 1 right, 2 top, 3 left (the direction of the first edge of the fan from the centre).
    int origin = 0;
    // Visible share, 0..1 (clamped).
    float amount = 1.0f;
    // Radial fills only: the direction the fan grows in, as the player sees it.
    bool clockwise = true;
};

// The visible part of an image as a triangle fan in the image's unit square (x right, y down, (0, 0) its top-left):
// triangles (0, i, i + 1) for i = 1 .. count - 2. At most 7 points: centre, first edge, four corners, last edge.
struct FillPolygon {
    std::array<glm::vec2, 8> points{};
    int count = 0;

    static FillPolygon Full();
    static FillPolygon Of(const Fill& fill);
};

} // namespace sudsy
