#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

// Learns, scene by scene, which buttons lead out of it (home, the next card, the doors of the car wash), so that
// the monkey tester plays each scene for a while before it leaves: until it has pressed kStayPresses times in a
// visit, a button weighs less the more of its presses led out of the scene, down to a fiftieth for one that
// always did. A press is put down to a scene change that comes within 40 s of it (the transition's loading panel,
// ad and promotion panel come between). Buttons are screen points on a coarse grid.
class MonkeyWaysOut {
public:
    static constexpr std::int64_t kStayPresses = 300;

    // A press at `at` in the running scene at frame `frame`.
    void Pressed(glm::vec2 at, std::int64_t frame);
    // The running scene at frame `frame`; a change credits the recent presses of the old one.
    void SceneIs(const std::string& scene, std::int64_t frame);
    // A point of `points` picked at random by weight; `points` must not be empty.
    glm::vec2 Pick(const std::vector<glm::vec2>& points) const;

private:
    using Spot = std::pair<std::string, std::pair<int, int>>;
    struct Tally {
        int presses = 0;
        int ledOut = 0;
    };
    Spot SpotOf(glm::vec2 at) const;
    double Weight(const Spot& spot) const;

    std::map<Spot, Tally> m_tallies;
    std::deque<std::pair<Spot, std::int64_t>> m_recent;
    std::string m_scene;
    std::int64_t m_visitPresses = 0;
};

} // namespace sudsy
