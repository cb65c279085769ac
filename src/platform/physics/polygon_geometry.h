#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

// Plane geometry for the physics shapes: checks of authored outlines and their split into pieces Box2D takes.
class PolygonGeometry {
public:
    using Triangle = std::array<glm::vec2, 3>;
    // Box2D welds points closer than about half its linear slop; keep them this far apart.
    static constexpr float kWeld = 0.01f;

    // Drops points closer than `minDistance` to the one before (and, with `closed`, a last point repeating the
    // first).
    static std::vector<glm::vec2> WeldPoints(const std::vector<glm::vec2>& points, float minDistance, bool closed);
    // Twice the signed area: positive for a counter-clockwise outline.
    static float SignedArea2(const std::vector<glm::vec2>& points);
    // Empty when the closed outline is a simple polygon; otherwise what is wrong with it ("fewer than 3 points",
    // "edges 1 and 3 cross", "no area").
    static std::string Problem(const std::vector<glm::vec2>& points);
    static bool IsConvex(const std::vector<glm::vec2>& points);
    // A simple polygon (see Problem) cut into triangles by ear clipping, each counter-clockwise.
    static std::vector<Triangle> Triangulate(const std::vector<glm::vec2>& points);
    // Whether segments ab and cd cross or touch (shared end points excluded by the caller).
    static bool SegmentsIntersect(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);
};

} // namespace sudsy
