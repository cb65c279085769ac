#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

// A smooth curve through a list of points (uniform Catmull-Rom): each stretch between two neighbouring points
// takes the same share of the parameter, and the ends are continued straight so the curve starts and ends on
// the first and last point. Reuses its storage when rebuilt.
class TweenPath {
public:
    // Through `start` (unless it lies on points[0]) and then every point. No points: an empty path.
    void Build(const glm::vec3& start, std::span<const glm::vec3> points);
    void Clear() { m_controls.clear(); }

    bool Empty() const { return m_controls.empty(); }
    // The point at parameter t (0: first point, 1: last point); t outside 0..1 continues the end stretches.
    glm::vec3 At(float t) const;
    glm::vec3 First() const { return m_controls[1]; }
    glm::vec3 Last() const { return m_controls[m_controls.size() - 2]; }
    // Length of the curve in world units, measured along it.
    float Length() const;
    // The points the curve passes through, in order.
    int PointCount() const { return m_controls.empty() ? 0 : static_cast<int>(m_controls.size()) - 2; }

private:
    // The points with one extra control point before and after.
    std::vector<glm::vec3> m_controls;
};

} // namespace sudsy
