/*
 * Builds and samples a smooth curve through points. Build lays out m_controls as one extra point,
 * the points themselves and another extra point; At and Length read that layout. Length measures
 * by calling At, so Build has to come first.
 */
#include "platform/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace sudsy {
namespace {
constexpr int kLengthSamplesPerStretch = 16;
// Closer than this to the first point, the start is taken as on it (no stretch of zero length).
constexpr float kSamePoint = 1e-4f;
} // namespace

void TweenPath::Build(const glm::vec3& start, std::span<const glm::vec3> points) {
    m_controls.clear();
    if (points.empty()) {
        return;
    }
    // Placeholder; the real value needs its neighbours and is set at the end, as for the last one.
    m_controls.push_back(glm::vec3(0.0f));
    if (glm::length(start - points[0]) > kSamePoint) {
        m_controls.push_back(start);
    }
    m_controls.insert(m_controls.end(), points.begin(), points.end());
    m_controls.push_back(glm::vec3(0.0f));
    const std::size_t n = m_controls.size();
    // Mirroring needs two real points, and here it would read a placeholder.
    if (n == 3) {
        // One point: a path that stays on it.
        m_controls[0] = m_controls[2] = m_controls[1];
        return;
    }
    // Mirrors the neighbour through the end point: points at 0 and 2 get an extra one at -2.
    m_controls[0] = m_controls[1] + (m_controls[1] - m_controls[2]);
    m_controls[n - 1] = m_controls[n - 2] + (m_controls[n - 2] - m_controls[n - 3]);
}

glm::vec3 TweenPath::At(float t) const {
    if (m_controls.empty()) {
        return glm::vec3(0.0f);
    }
    const int stretches = PointCount() - 1;
    if (stretches <= 0) {
        return m_controls[1];
    }
    const float scaled = t * static_cast<float>(stretches);
    // The clamp keeps all four reads inside the vector. With three points, t = 0.75 gives scaled
    // 1.5, so index 1 and u 0.5; t = 1 stays in the last stretch with u 1.
    const int index = std::clamp(static_cast<int>(std::floor(scaled)), 0, stretches - 1);
    const float u = scaled - static_cast<float>(index);
    const glm::vec3& a = m_controls[index];
    const glm::vec3& b = m_controls[index + 1];
    const glm::vec3& c = m_controls[index + 2];
    const glm::vec3& d = m_controls[index + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (-a + c) * u + 2.0f * b);
}

// Adds up straight chords, so a bent curve comes out slightly short; more samples per stretch
// narrow the gap.
float TweenPath::Length() const {
    const int stretches = PointCount() - 1;
    if (stretches <= 0) {
        return 0.0f;
    }
    const int samples = stretches * kLengthSamplesPerStretch;
    float length = 0.0f;
    glm::vec3 previous = At(0.0f);
    for (int i = 1; i <= samples; ++i) {
        const glm::vec3 next = At(static_cast<float>(i) / static_cast<float>(samples));
        length += glm::length(next - previous);
        previous = next;
    }
    return length;
}

} // namespace sudsy
