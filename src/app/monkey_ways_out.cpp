#include "app/monkey_ways_out.h"

#include <algorithm>
#include <cmath>

#include "platform/util/random.h"

namespace sudsy {
namespace {

constexpr float kGridPixels = 24.0f;
constexpr std::int64_t kCreditFrames = 40 * 60;
constexpr double kWayOutWeight = 0.02;

} // namespace

MonkeyWaysOut::Spot MonkeyWaysOut::SpotOf(glm::vec2 at) const {
    return {m_scene,
            {static_cast<int>(std::floor(at.x / kGridPixels)), static_cast<int>(std::floor(at.y / kGridPixels))}};
}

void MonkeyWaysOut::Pressed(glm::vec2 at, std::int64_t frame) {
    const Spot spot = SpotOf(at);
    ++m_tallies[spot].presses;
    ++m_visitPresses;
    while (!m_recent.empty() && frame - m_recent.front().second > kCreditFrames) {
        m_recent.pop_front();
    }
    m_recent.emplace_back(spot, frame);
}

void MonkeyWaysOut::SceneIs(const std::string& scene, std::int64_t frame) {
    if (scene == m_scene) {
        return;
    }
    // Each spot once per change, however often it was pressed just before.
    std::sort(m_recent.begin(), m_recent.end());
    Spot previous;
    for (const auto& [spot, pressed] : m_recent) {
        if (spot != previous && frame - pressed <= kCreditFrames) {
            ++m_tallies[spot].ledOut;
            previous = spot;
        }
    }
    m_recent.clear();
    m_scene = scene;
    m_visitPresses = 0;
}

double MonkeyWaysOut::Weight(const Spot& spot) const {
    if (m_visitPresses >= kStayPresses) {
        return 1.0;
    }
    const auto found = m_tallies.find(spot);
    if (found == m_tallies.end() || found->second.presses == 0) {
        return 1.0;
    }
    // A button pressed all along that happened to be pressed just before leaving keeps most of its weight.
    const double ledOut = static_cast<double>(found->second.ledOut) / static_cast<double>(found->second.presses);
    return 1.0 - (1.0 - kWayOutWeight) * std::min(ledOut, 1.0);
}

glm::vec2 MonkeyWaysOut::Pick(const std::vector<glm::vec2>& points) const {
    std::vector<double> weights;
    double total = 0.0;
    for (glm::vec2 point : points) {
        weights.push_back(Weight(SpotOf(point)));
        total += weights.back();
    }
    double draw = Random::Range(0.0f, 1.0f) * total;
    for (std::size_t i = 0; i < points.size(); ++i) {
        draw -= weights[i];
        if (draw <= 0.0) {
            return points[i];
        }
    }
    return points.back();
}

} // namespace sudsy
