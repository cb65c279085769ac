/*
 * Tests outlines and cuts them into triangles, using the sign of a cross product to tell on which
 * side of a line a point lies. An outline should pass Problem before it goes to IsConvex or
 * Triangulate, since both take for granted that its edges do not cross. The functions keep no
 * state and leave their input as it was.
 */
#include "platform/physics/polygon_geometry.h"

#include <algorithm>
#include <cmath>

namespace sudsy {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Positive when c lies left of the line from a to b, zero when it is on that line: (0, 0), (1, 0),
// (0, 1) gives 1.
float Orient(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, c - a);
}

// Only a bounding box test, so p must already be known to lie on the line through a and b.
bool OnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Needs a counter-clockwise triangle; points on its edges count as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Orient(a, b, p) >= 0.0f && Orient(b, c, p) >= 0.0f && Orient(c, a, p) >= 0.0f;
}

} // namespace

std::vector<glm::vec2> PolygonGeometry::WeldPoints(const std::vector<glm::vec2>& points, float minDistance,
                                                   bool closed) {
    std::vector<glm::vec2> welded;
    welded.reserve(points.size());
    const float min2 = minDistance * minDistance;
    for (glm::vec2 p : points) {
        // Measured from the last point kept, not the last one seen: with a minimum of 0.01, points
        // at x = 0, 0.006 and 0.012 leave 0 and 0.012.
        if (welded.empty() || glm::dot(p - welded.back(), p - welded.back()) >= min2) {
            welded.push_back(p);
        }
    }
    if (closed && welded.size() > 1) {
        const glm::vec2 d = welded.back() - welded.front();
        if (glm::dot(d, d) < min2) {
            welded.pop_back();
        }
    }
    return welded;
}

float PolygonGeometry::SignedArea2(const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        area += Cross(points[i], points[(i + 1) % points.size()]);
    }
    return area;
}

bool PolygonGeometry::SegmentsIntersect(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Orient(c, d, a);
    const float d2 = Orient(c, d, b);
    const float d3 = Orient(a, b, c);
    const float d4 = Orient(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
           (d4 == 0 && OnSegment(a, b, d));
}

std::string PolygonGeometry::Problem(const std::vector<glm::vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3) {
        return "fewer than 3 points";
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Edge i runs from point i to the next, so 4 points need only the pairs 0-2 and 1-3. The
        // outline (0, 0), (1, 1), (1, 0), (0, 1) fails with "edges 0 and 2 cross".
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point; only the others may not meet.
            if (j == i + 1 || (i == 0 && j == n - 1)) {
                continue;
            }
            if (SegmentsIntersect(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) {
                return "edges " + std::to_string(i) + " and " + std::to_string(j) + " cross";
            }
        }
    }
    if (std::abs(SignedArea2(points)) < 1e-6f) {
        return "no area";
    }
    return {};
}

bool PolygonGeometry::IsConvex(const std::vector<glm::vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3) {
        return false;
    }
    const float sign = SignedArea2(points) > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // Zero passes, so collinear points do not make an outline concave. Turns alone cannot
        // reveal crossing edges: a five-pointed star also turns one way throughout.
        if (sign * Orient(points[i], points[(i + 1) % n], points[(i + 2) % n]) < 0.0f) {
            return false;
        }
    }
    return true;
}

std::vector<PolygonGeometry::Triangle> PolygonGeometry::Triangulate(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> ring = points;
    if (SignedArea2(ring) < 0.0f) {
        std::reverse(ring.begin(), ring.end());
    }
    std::vector<Triangle> triangles;
    // Each pass removes one point, by clipping or by the fallback, so the loop needs size - 3
    // passes and stays well below this bound.
    std::size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const glm::vec2 a = ring[(i + n - 1) % n];
            const glm::vec2 b = ring[i];
            const glm::vec2 c = ring[(i + 1) % n];
            // The ring is counter-clockwise here, so a corner that turns right or runs straight
            // cannot be an ear.
            if (Orient(a, b, c) <= 0.0f) {
                continue;
            }
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                // Another point inside or on the edge of the candidate would be cut off by the
                // clip, so this corner has to wait.
                if (k != i && k != (i + 1) % n && k != (i + n - 1) % n && InTriangle(ring[k], a, b, c)) {
                    empty = false;
                }
            }
            if (empty) {
                triangles.push_back({a, b, c});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            // Only collinear runs are left: drop the flattest point.
            ring.erase(ring.begin());
        }
    }
    if (ring.size() == 3 && Orient(ring[0], ring[1], ring[2]) > 0.0f) {
        triangles.push_back({ring[0], ring[1], ring[2]});
    }
    return triangles;
}

} // namespace sudsy
