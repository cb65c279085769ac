#include "platform/render/fill.h"

#include <algorithm>
#include <cmath>

namespace sudsy {
namespace {

constexpr float kEpsilon = 1e-5f;

FillPolygon Rectangle(glm::vec2 min, glm::vec2 max) {
    FillPolygon polygon;
    polygon.points[0] = {min.x, min.y};
    polygon.points[1] = {max.x, min.y};
    polygon.points[2] = {max.x, max.y};
    polygon.points[3] = {min.x, max.y};
    polygon.count = 4;
    return polygon;
}

glm::vec2 Direction(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

// Where the ray from `from` (inside the unit square or on its edge) leaves the square.
glm::vec2 ExitPoint(glm::vec2 from, glm::vec2 direction) {
    float t = 2.0f; // longer than the square's diagonal
    for (int axis = 0; axis < 2; ++axis) {
        if (direction[axis] > kEpsilon) {
            t = std::min(t, (1.0f - from[axis]) / direction[axis]);
        } else if (direction[axis] < -kEpsilon) {
            t = std::min(t, -from[axis] / direction[axis]);
        }
    }
    return glm::clamp(from + direction * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

// Angles are in degrees in the square's own frame (y down), so growing angles turn clockwise on screen.
FillPolygon Fan(glm::vec2 centre, float startDegrees, float sweepDegrees, float direction) {
    FillPolygon polygon;
    polygon.points[polygon.count++] = centre;
    polygon.points[polygon.count++] = ExitPoint(centre, Direction(startDegrees));

    struct Corner {
        float offset;
        glm::vec2 point;
    };
    std::array<Corner, 4> corners{};
    int cornerCount = 0;
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        const glm::vec2 d = corner - centre;
        if (glm::length(d) < kEpsilon) {
            continue;
        }
        const float angle = glm::degrees(std::atan2(d.y, d.x));
        const float offset = std::fmod(std::fmod(direction * (angle - startDegrees), 360.0f) + 360.0f, 360.0f);
        if (offset > kEpsilon && offset < sweepDegrees - kEpsilon) {
            // Kept in order of offset as they come (at most four).
            int at = cornerCount++;
            for (; at > 0 && corners[at - 1].offset > offset; --at) {
                corners[at] = corners[at - 1];
            }
            corners[at] = {offset, corner};
        }
    }
    for (int i = 0; i < cornerCount; ++i) {
        polygon.points[polygon.count++] = corners[i].point;
    }
    polygon.points[polygon.count++] = ExitPoint(centre, Direction(startDegrees + direction * sweepDegrees));
    return polygon;
}

} // namespace

FillPolygon FillPolygon::Full() {
    return Rectangle({0.0f, 0.0f}, {1.0f, 1.0f});
}

FillPolygon FillPolygon::Of(const Fill& fill) {
    const float amount = std::isfinite(fill.amount) ? std::clamp(fill.amount, 0.0f, 1.0f) : 0.0f;
    if (amount <= 0.0f) {
        return {};
    }
    const int origin = fill.origin;
    switch (fill.method) {
    case FillMethod::Horizontal:
        return origin == 1 ? Rectangle({1.0f - amount, 0.0f}, {1.0f, 1.0f}) : Rectangle({0.0f, 0.0f}, {amount, 1.0f});
    case FillMethod::Vertical:
        return origin == 1 ? Rectangle({0.0f, 0.0f}, {1.0f, amount}) : Rectangle({0.0f, 1.0f - amount}, {1.0f, 1.0f});
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360:
        break;
    }
    if (amount >= 1.0f) {
        return Full();
    }

    // Each radial method turns about a point and covers a sector that starts, for a clockwise fill, at the angle
    // given here; a counter-clockwise fill covers the same sector from its other end.
    const int k = ((origin % 4) + 4) % 4;
    glm::vec2 centre(0.5f, 0.5f);
    float sectorStart = 0.0f;
    float sector = 360.0f;
    if (fill.method == FillMethod::Radial90) {
        static constexpr std::array<glm::vec2, 4> kCorners{glm::vec2(0, 1), glm::vec2(0, 0), glm::vec2(1, 0),
                                                           glm::vec2(1, 1)};
        centre = kCorners[k];
        sectorStart = 270.0f + 90.0f * static_cast<float>(k);
        sector = 90.0f;
    } else if (fill.method == FillMethod::Radial180) {
        static constexpr std::array<glm::vec2, 4> kEdges{glm::vec2(0.5f, 1), glm::vec2(0, 0.5f), glm::vec2(0.5f, 0),
                                                         glm::vec2(1, 0.5f)};
        centre = kEdges[k];
        sectorStart = 180.0f + 90.0f * static_cast<float>(k);
        sector = 180.0f;
    } else {
        sectorStart = 90.0f - 90.0f * static_cast<float>(k);
    }
    const bool fromOtherEnd = !fill.clockwise && sector < 360.0f;
    const float start = fromOtherEnd ? sectorStart + sector : sectorStart;
    return Fan(centre, start, sector * amount, fill.clockwise ? 1.0f : -1.0f);
}

} // namespace sudsy
