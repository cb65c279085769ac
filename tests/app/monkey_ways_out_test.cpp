#include "app/monkey_ways_out.h"

#include <gtest/gtest.h>

#include "platform/util/random.h"

namespace sudsy {
namespace {

// How often a press at `spot` is allowed, of 2,000 tries.
double Share(const MonkeyWaysOut& waysOut, const std::string& spot) {
    int allowed = 0;
    for (int i = 0; i < 2000; ++i) {
        allowed += waysOut.Allows(spot) ? 1 : 0;
    }
    return allowed / 2000.0;
}

// The home button of a card led out of it: on the next visits it is pressed rarely until the visit has had its
// share of presses, then as often as any. The knob, pressed on every visit and on the last one just before
// leaving, keeps most of its weight; the settings button, pressed long before the change, all of it.
TEST(MonkeyWaysOutTest, AButtonThatLedOutIsPressedRarelyForAWhileOnTheNextVisits) {
    Random::Seed(3);
    const std::string home = "Canvas/SafeArea/Home";
    const std::string knob = "Canvas/Kitchen/Knob";
    const std::string settings = "Canvas/SafeArea/Settings";
    MonkeyWaysOut waysOut;
    std::int64_t frame = 0;
    for (int visit = 0; visit < 5; ++visit) {
        waysOut.SceneIs("L1", frame += 600);
        waysOut.Pressed(settings, frame += 10);
        frame += 60 * 60;
        for (int i = 0; i < 10; ++i) {
            waysOut.Pressed(knob, frame += 10);
        }
        if (visit == 4) {
            waysOut.Pressed(home, frame += 10);
        } else {
            frame += 60 * 60; // the card goes on by itself
        }
        // The transition: a few seconds before the next scene runs.
        waysOut.SceneIs("menu", frame += 8 * 60);
    }
    waysOut.SceneIs("L1", frame += 600);

    EXPECT_LT(Share(waysOut, home), 0.03);
    EXPECT_NEAR(Share(waysOut, knob), 0.8, 0.05);
    EXPECT_EQ(Share(waysOut, settings), 1.0);
    for (std::int64_t i = 0; i < MonkeyWaysOut::kStayEvents; ++i) {
        waysOut.Event();
    }
    EXPECT_EQ(Share(waysOut, home), 1.0);
}

} // namespace
} // namespace sudsy
