/*
 * Works out how much of a drawn quad is on the screen, both as a part of the picture's unit square
 * and as a plain test in pixels.
 */
#include "platform/render/geometry.h"

#include <algorithm>

namespace sudsy {

RectF Quad::ScreenInUnit(glm::vec2 screen) const {
    const glm::vec2 across = corners[1] - corners[0];
    const glm::vec2 down = corners[3] - corners[0];
    const float determinant = across.x * down.y - across.y * down.x;
    // Written as a negation so that NaN is caught along with a quad squashed flat, which has no
    // inverse.
    if (!(std::abs(determinant) > 1e-6f)) {
        return kWholeUnit;
    }
    glm::vec2 low(1e30f);
    glm::vec2 high(-1e30f);
    for (const glm::vec2 point : {glm::vec2(0.0f), glm::vec2(screen.x, 0.0f), screen, glm::vec2(0.0f, screen.y)}) {
        const glm::vec2 d = point - corners[0];
        // Solves point = corner 0 + s * across + t * down. For a 400 x 200 quad at (-100, 0) on a
        // 200 x 100 screen, s runs from 0.25 to 0.75 and t from 0 to 0.5.
        const glm::vec2 st((d.x * down.y - d.y * down.x) / determinant,
                           (across.x * d.y - across.y * d.x) / determinant);
        low = glm::min(low, st);
        high = glm::max(high, st);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

RectF Quad::ShownPart(glm::vec2 screen) const {
    const RectF bounds = ScreenInUnit(screen);
    const glm::vec2 low = glm::max(glm::vec2(bounds.x, bounds.y), glm::vec2(0.0f));
    const glm::vec2 high = glm::min(glm::vec2(bounds.x + bounds.w, bounds.y + bounds.h), glm::vec2(1.0f));
    // A quad that misses the screen or only touches its edge shows nothing.
    if (!(high.x > low.x && high.y > low.y)) {
        return {};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Tests the box around the corners, so a turned quad may pass though its own shape stays outside.
bool Quad::WithinReach(glm::vec2 screen, glm::vec2 reach) const {
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return high.x >= -reach.x && high.y >= -reach.y && low.x <= screen.x + reach.x && low.y <= screen.y + reach.y;
}

} // namespace sudsy
