/*
 * Starts a move and a fade of one second each, sets the time scale to 0 half way, and checks that
 * only the fade goes on to its end.
 */
#include <gtest/gtest.h>

#include "core/extension_methods.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// A pause (time scale 0) freezes a move but not a fade: fades run in real time.
TEST(FadeToTest, GoesOnWhileTheTimeScaleIsZeroAndAMoveStandsStill) {
    TestWorld w;
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Card", "active": false, "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]}]},
        {"name": "Start"}, {"name": "End", "position": [4, 0, 0]}, {"name": "Mover"}]})"));
    GameObject* card = nullptr;
    // Walks all objects because Card starts inactive and GameObject::Find doesn't return inactive
    // objects. Returning true keeps the walk going.
    w.world().ForEachObject([&](GameObject& o) {
        card = o.Name() == "Card" ? &o : card;
        return true;
    });
    ASSERT_NE(card, nullptr);
    GameObject* mover = GameObject::Find("Mover");
    ExtensionMethods::moveTo(mover, GameObject::Find("Start"), GameObject::Find("End"), 1.0f);
    ExtensionMethods::FadeTo(card, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_FLOAT_EQ(card->GetComponent<Image>()->GetCanvasRenderer().GetAlpha(), 0.0f);

    w.Advance(0.5);
    const float moved = mover->GetTransform().Position().x;
    Time::SetTimeScale(0.0f);
    // Together with the 0.5 s before the pause this makes 1.1 s, enough to finish the fade, while
    // the move must not have advanced at all.
    w.Advance(0.6);
    EXPECT_FLOAT_EQ(mover->GetTransform().Position().x, moved);
    EXPECT_NEAR(card->GetComponent<Image>()->GetCanvasRenderer().GetAlpha(), 1.0f, 1e-4);
    // The scale is static state, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace sudsy::test
