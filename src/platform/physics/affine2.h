#pragma once

#include <cmath>

#include <glm/glm.hpp>

namespace sudsy {

// A 2D affine map (turn, scale, mirror, shift): how a collider's own points lie in its body's frame.
struct Affine2 {
    glm::mat2 m{1.0f};
    glm::vec2 t{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return m * p + t; }
    // The larger of the two axis scales (a circle grows with it).
    float MaxScale() const { return std::max(glm::length(m[0]), glm::length(m[1])); }
    bool NearlyEquals(const Affine2& other, float epsilon = 1e-5f) const {
        const auto near = [epsilon](float a, float b) { return std::abs(a - b) <= epsilon * (1.0f + std::abs(a)); };
        return near(m[0][0], other.m[0][0]) && near(m[0][1], other.m[0][1]) && near(m[1][0], other.m[1][0]) &&
               near(m[1][1], other.m[1][1]) && near(t.x, other.t.x) && near(t.y, other.t.y);
    }
};

} // namespace sudsy
