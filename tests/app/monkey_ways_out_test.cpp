#include "app/monkey_ways_out.h"

#include <gtest/gtest.h>

#include "platform/util/random.h"

namespace sudsy {
namespace {

// How often `spot` is picked out of `points`, of 2,000 picks.
double Share(const MonkeyWaysOut& waysOut, const std::vector<glm::vec2>& points, glm::vec2 spot) {
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        hits += waysOut.Pick(points) == spot ? 1 : 0;
    }
    return hits / 2000.0;
}

// The home button of a card led out of it: on the next visits it is pressed rarely until the visit has had its
// share of presses, then as often as any. The knob, pressed all along and once just before leaving, and the
// settings button, pressed long before the change, keep their weight.
TEST(MonkeyWaysOutTest, AButtonThatLedOutIsPressedRarelyForAWhileOnTheNextVisits) {
    Random::Seed(3);
    const glm::vec2 home(50, 650);
    const glm::vec2 knob(400, 300);
    const glm::vec2 settings(900, 100);
    MonkeyWaysOut waysOut;
    std::int64_t frame = 0;
    waysOut.SceneIs("L1", frame);
    waysOut.Pressed(settings, frame += 10);
    frame += 60 * 60;
    for (int i = 0; i < 30; ++i) {
        waysOut.Pressed(knob, frame += 10);
    }
    waysOut.Pressed(home, frame += 10);
    // The transition: a few seconds before the next scene runs.
    waysOut.SceneIs("menu", frame += 8 * 60);
    waysOut.SceneIs("L1", frame += 600);

    EXPECT_LT(Share(waysOut, {home, knob}, home), 0.05);
    EXPECT_NEAR(Share(waysOut, {settings, knob}, settings), 0.5, 0.06);
    EXPECT_NEAR(Share(waysOut, {home, settings}, home), 0.02, 0.02);
    for (std::int64_t i = 0; i < MonkeyWaysOut::kStayPresses; ++i) {
        waysOut.Pressed(settings, frame += 30);
    }
    EXPECT_NEAR(Share(waysOut, {home, knob}, home), 0.5, 0.06);
}

} // namespace
} // namespace sudsy
