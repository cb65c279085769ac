/*
 * Keeps a tally per scene and button path of the visits with a press and of those that ended soon
 * after one, and turns the ratio into a chance of pressing again. Pressed counts a spot once per
 * visit and queues the press; SceneIs credits the queued presses when the scene name changes, then
 * starts a new visit. Allows only reads the tallies, so a press that follows has to be passed to
 * Pressed to count.
 */
#include "app/monkey_ways_out.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

constexpr std::int64_t kCreditFrames = 40 * 60;
constexpr double kWayOutWeight = 0.01;

} // namespace

void MonkeyWaysOut::Pressed(const std::string& path, std::int64_t frame) {
    const Spot spot = SpotOf(path);
    if (m_pressedThisVisit.insert(spot).second) {
        ++m_tallies[spot].visits;
    }
    // Presses are queued in frame order, so the loop can stop at the first one still within the
    // 2400 frames.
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
    Log::Debug("Monkey: " + m_scene + " to " + scene + " after " + std::to_string(m_visitEvents) + " events");
    m_recent.clear();
    m_pressedThisVisit.clear();
    m_scene = scene;
    m_visitEvents = 0;
}

double MonkeyWaysOut::Weight(const Spot& spot) const {
    if (m_visitEvents >= kStayEvents) {
        return 1.0;
    }
    const auto found = m_tallies.find(spot);
    if (found == m_tallies.end() || found->second.visits == 0) {
        return 1.0;
    }
    // A button pressed on every visit that happened to be pressed just before leaving once keeps most of its weight.
    const double ledOut = static_cast<double>(found->second.ledOut) / static_cast<double>(found->second.visits);
    // A spot pressed in 4 visits of which 1 ended soon after weighs 1 - 0.99 * 0.25 = 0.7525; 4
    // out of 4 gives 0.01.
    return 1.0 - (1.0 - kWayOutWeight) * std::min(ledOut, 1.0);
}

bool MonkeyWaysOut::Allows(const std::string& path) const {
    return Random::Range(0.0f, 1.0f) < static_cast<float>(Weight(SpotOf(path)));
}

} // namespace sudsy
