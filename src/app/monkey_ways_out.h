#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace sudsy {

// Learns, scene by scene, which buttons lead out of it (home, the next card, the doors of the car wash), so that
// the monkey tester plays each scene for a while before it leaves: until it has sent kStayEvents events in a
// visit, a button is pressed the less often the more of the visits it was pressed in ended soon after, down to one time
// in a hundred for one that always did (the monkey does something else instead). A press is put down to a scene change
// that comes within 40 s of it (the transition's loading panel, ad and promotion panel come between). Buttons are
// screen points on a coarse grid.
class MonkeyWaysOut {
public:
    static constexpr std::int64_t kStayEvents = 1000;

    // A press of the button at `path` in the running scene at frame `frame`.
    void Pressed(const std::string& path, std::int64_t frame);
    // The monkey sends an event.
    void Event() { ++m_visitEvents; }
    // The running scene at frame `frame`; a change credits the recent presses of the old one.
    void SceneIs(const std::string& scene, std::int64_t frame);
    // Whether to press the button at `path` now: always for a button that never led out, and for one that always
    // did only one time in a hundred (drawn from the game's random source).
    bool Allows(const std::string& path) const;

private:
    // The scene and the button's path.
    using Spot = std::pair<std::string, std::string>;
    // Per spot: in how many visits it was pressed, and after how many of them the scene changed soon after.
    struct Tally {
        int visits = 0;
        int ledOut = 0;
    };
    Spot SpotOf(const std::string& path) const { return {m_scene, path}; }
    double Weight(const Spot& spot) const;

    std::map<Spot, Tally> m_tallies;
    std::deque<std::pair<Spot, std::int64_t>> m_recent;
    std::set<Spot> m_pressedThisVisit;
    std::string m_scene;
    std::int64_t m_visitEvents = 0;
};

} // namespace sudsy
