#include "app/monkey_targets.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "../platform/ui/pointer_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace sudsy::test {
namespace {

using MonkeyTargetsTest = PointerFixture;

bool Has(const std::vector<glm::vec2>& points, glm::vec2 point) {
    return std::any_of(points.begin(), points.end(), [&](glm::vec2 p) { return glm::distance(p, point) < 0.5f; });
}

// The targets come from the live scene: what a finger would reach on screen, by the events it takes.
TEST_F(MonkeyTargetsTest, FindsWhatAFingerWouldReachByTheEventsItTakes) {
    GameObject* button = Rect("Button", nullptr, {-600, 300}, {160, 100});
    button->AddComponent<Button>();
    GameObject* item = Rect("Item", nullptr, {-300, -200}, {120, 120});
    Trigger(item, {"BeginDrag", "Drag", "EndDrag"});
    GameObject* clickable = Rect("Clickable", nullptr, {0, -200}, {120, 120});
    Trigger(clickable, {"PointerClick"});
    GameObject* slot = Rect("3", nullptr, {300, -200}, {120, 120}, false);
    // Dirt still to rub away, and dirt already gone.
    GameObject* dirt = Rect("Dirt", nullptr, {300, 0}, {120, 120}, false);
    dirt->AddComponent<CanvasGroup>()->alpha = 0.6f;
    GameObject* clean = Rect("Clean", nullptr, {300, 200}, {120, 120}, false);
    clean->AddComponent<CanvasGroup>()->alpha = 0.0f;
    // Under a panel: drawn, but a finger would press the panel.
    GameObject* covered = Rect("Covered", nullptr, {500, 300}, {120, 120});
    covered->AddComponent<Button>();
    Rect("Panel", nullptr, {500, 300}, {400, 400});
    GameObject* offScreen = Rect("OffScreen", nullptr, {1500, 0}, {120, 120});
    offScreen->AddComponent<Button>();
    GameObject* hidden = Rect("Hidden", nullptr, {-600, 0}, {120, 120});
    hidden->AddComponent<Button>();
    hidden->SetActive(false);
    w.Step();

    MonkeyTargets targets;
    targets.Scan();
    EXPECT_TRUE(Has(targets.Pressable(), Screen(button)));
    EXPECT_TRUE(Has(targets.Pressable(), Screen(clickable)));
    EXPECT_FALSE(Has(targets.Pressable(), Screen(item)));
    EXPECT_FALSE(Has(targets.Pressable(), Screen(covered)));
    EXPECT_EQ(targets.Pressable().size(), 2u);
    EXPECT_EQ(targets.PressablePaths(), (std::vector<std::string>{"Canvas/Button", "Canvas/Clickable"}));
    ASSERT_EQ(targets.Draggable().size(), 1u);
    EXPECT_TRUE(Has(targets.Draggable(), Screen(item)));
    // Places: everything active on screen; a numbered one is a slot as well, one that still shows through its canvas
    // group a coating.
    EXPECT_TRUE(Has(targets.Places(), Screen(slot)));
    EXPECT_TRUE(Has(targets.Places(), Screen(covered)));
    EXPECT_FALSE(Has(targets.Places(), Screen(offScreen)));
    EXPECT_FALSE(Has(targets.Places(), Screen(hidden)));
    ASSERT_EQ(targets.NumberedPlaces().size(), 1u);
    EXPECT_TRUE(Has(targets.NumberedPlaces(), Screen(slot)));
    ASSERT_EQ(targets.Coatings().size(), 1u);
    EXPECT_TRUE(Has(targets.Coatings(), Screen(dirt)));

    // A button that stops taking touches drops out at the next scan.
    button->GetComponent<Button>()->interactable = false;
    targets.Scan();
    EXPECT_FALSE(Has(targets.Pressable(), Screen(button)));
}

} // namespace
} // namespace sudsy::test
