#include <gtest/gtest.h>

#include "app/script_player.h"
#include "platform/render/render_service.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// The demo session on the real scenes: the splash, the home screen, the whole car wash by drags, the transition
// with its test ad and promotion panel, then the other three cards, back on the home screen at the end. The script
// checks, after each card, the log lines of its activities in order, the home screen, the badge, the next card
// open and the stored progress (tools/scenes/make_demo.py); here it must play to its end with no error logged.
TEST(DemoTest, PlaysEveryCardToTheEndAndKeepsTheProgress) {
    TestWorld w;
    w.render().SetScreenshotDir(w.TempDir());
    auto& script = w.engine().AddService(std::make_unique<ScriptPlayer>());
    std::string error;
    ASSERT_TRUE(script.Load((w.engine().AssetRoot() / "demo" / "demo.txt").string(), error)) << error;
    ASSERT_TRUE(w.LoadScene("splash"));
    for (int frame = 0; frame < 60 * 60 * 5 && !script.Finished() && !script.Failed(); ++frame) {
        w.Step();
    }
    ASSERT_FALSE(script.Failed()) << script.FailureMessage();
    ASSERT_TRUE(script.Finished());
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

} // namespace
} // namespace sudsy::test
