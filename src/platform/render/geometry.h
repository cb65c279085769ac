#pragma once

#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace sudsy {

// An axis-aligned rectangle: (x, y) is its top-left corner. In screen space and in texture space the unit is the
// pixel and y grows downwards.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool Empty() const { return w <= 0.0f || h <= 0.0f; }
    // Whether `other` lies inside this rectangle grown by `slack` on every side.
    bool Contains(const RectF& other, glm::vec2 slack = glm::vec2(0.0f)) const {
        return other.x >= x - slack.x && other.y >= y - slack.y && other.x + other.w <= x + w + slack.x &&
               other.y + other.h <= y + h + slack.y;
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// The unit square: a whole picture, as a part of itself.
inline constexpr RectF kWholeUnit{0.0f, 0.0f, 1.0f, 1.0f};

// Four destination corners in screen pixels, in the order of the source image's top-left, top-right, bottom-right
// and bottom-left. Any placement of an image is a Quad: rotate, scale or mirror it by moving the corners (swapping
// corners 0/1 and 3/2 mirrors it horizontally).
struct Quad {
    std::array<glm::vec2, 4> corners{};

    static Quad FromRect(const RectF& rect) {
        return {{glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.w, rect.y),
                 glm::vec2(rect.x + rect.w, rect.y + rect.h), glm::vec2(rect.x, rect.y + rect.h)}};
    }

    // Turned by `degrees` about `pivot`; positive angles turn counter-clockwise as the player sees it (the same
    // sense as a positive z rotation in the y-up world).
    Quad Rotated(float degrees, glm::vec2 pivot) const {
        const float radians = glm::radians(degrees);
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        Quad turned;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec2 d = corners[i] - pivot;
            // y points down on screen, so a visual counter-clockwise turn is a clockwise one in these numbers.
            turned.corners[i] = pivot + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
        }
        return turned;
    }

    // Length of the top and left edges: the drawn width and height in pixels, however the quad is turned.
    glm::vec2 Size() const { return {glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0])}; }

    // The point at (s, t) of the unit square spanned by the corners: (0, 0) is corner 0, (1, 1) corner 2.
    glm::vec2 At(glm::vec2 st) const {
        const glm::vec2 top = corners[0] + (corners[1] - corners[0]) * st.x;
        const glm::vec2 bottom = corners[3] + (corners[2] - corners[3]) * st.x;
        return top + (bottom - top) * st.y;
    }

    // The quad over `part` of its unit square (kWholeUnit: the quad itself).
    Quad Part(const RectF& part) const {
        if (part == kWholeUnit) {
            return *this;
        }
        return {{At({part.x, part.y}), At({part.x + part.w, part.y}), At({part.x + part.w, part.y + part.h}),
                 At({part.x, part.y + part.h})}};
    }

    // The bounds, in the quad's unit square, of a screen `screen` pixels wide and tall: inside the unit square when
    // the quad covers the whole screen. Quads of the 2D views are parallelograms; a flat one gives kWholeUnit.
    RectF ScreenInUnit(glm::vec2 screen) const;
    // The part of the unit square that shows on that screen (its bounds there); empty when none does.
    RectF ShownPart(glm::vec2 screen) const;
    // Whether the quad's bounds come within `reach` pixels of that screen.
    bool WithinReach(glm::vec2 screen, glm::vec2 reach) const;
};

} // namespace sudsy
