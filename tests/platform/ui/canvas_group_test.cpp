/*
 * Checks how canvas groups and fades act on UI graphics. The parameterised test reads the combined
 * effect of nested groups straight from the object tree, while the drawing test captures a frame
 * and measures the resulting pixels. The ordering test reads the list of graphics from topmost to
 * lowest together with the group effect on each, and the last one runs alpha fades under a changed
 * time scale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/render_test_support.h"
#include "platform/render/scene_test_support.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_order.h"

namespace sudsy {
namespace {

using test::Rgb;
using test::RgbNear;

// Filled by position in the cases below, so the order of the fields matters and fields left out
// keep the defaults of a group that changes nothing.
struct GroupSetting {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool ignoreParents = false;
    bool enabled = true;
};

struct GroupCase {
    const char* name;
    GroupSetting outer;
    GroupSetting inner;
    GroupEffect expected;
};

class CanvasGroupTest : public testing::TestWithParam<GroupCase> {};

// Outer group on "Panel", inner group on "Panel/Box"; the effect is read on "Panel/Box/Item", which has none.
TEST_P(CanvasGroupTest, NestedGroupsMultiplyUnlessIgnoringTheirParents) {
    const GroupCase& c = GetParam();
    test::TestWorld w;
    auto apply = [](GameObject* object, const GroupSetting& s) {
        auto* group = object->AddComponent<CanvasGroup>();
        group->alpha = s.alpha;
        group->interactable = s.interactable;
        group->blocksRaycasts = s.blocks;
        group->ignoreParentGroups = s.ignoreParents;
        group->SetEnabled(s.enabled);
    };
    GameObject* panel = w.Create("Panel");
    GameObject* box = w.Create("Box", panel);
    GameObject* item = w.Create("Item", box);
    apply(panel, c.outer);
    apply(box, c.inner);
    // Read without stepping a frame, so the effect has to follow from the groups as they stand
    // now.
    const GroupEffect effect = CanvasGroup::EffectOn(*item);
    EXPECT_NEAR(effect.alpha, c.expected.alpha, 1e-6) << c.name;
    EXPECT_EQ(effect.interactable, c.expected.interactable) << c.name;
    EXPECT_EQ(effect.blocksRaycasts, c.expected.blocksRaycasts) << c.name;
}

// Alphas multiply up the chain, 0.5 * 0.5 = 0.25, and a flag is true only if the groups in effect
// all leave it true. Ignoring parents cuts off what lies above: 0.8 stays 0.8 beneath a 0.5.
// Disabled groups are passed over together with their ignore flag, so in the last case the outer
// 0.5 and its false flag still reach the item.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasGroupTest,
    testing::Values(
        GroupCase{"alphas multiply", {0.5f}, {0.5f}, {0.25f, true, true}},
        GroupCase{
            "ignoring parents keeps only its own", {0.5f, false, false}, {0.8f, true, true, true}, {0.8f, true, true}},
        GroupCase{"flags and down the chain", {1.0f, false, true}, {1.0f, true, false}, {1.0f, false, false}},
        GroupCase{"a disabled group does nothing", {0.5f}, {0.1f, false, false, false, false}, {0.5f, true, true}},
        GroupCase{"a disabled ignoring group does not cut the chain",
                  {0.5f, false},
                  {1.0f, true, true, true, false},
                  {0.5f, false, true}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return "case" + std::to_string(info.index); });

TEST(CanvasGroupDrawTest, GroupAlphaAndCanvasRendererAlphaFadeWhatIsDrawn) {
    test::TestWorld w;
    test::AddMainCamera(w);
    GameObject* canvas = test::AddCanvas(w);
    GameObject* panel = w.Create("Panel", canvas);
    panel->AddComponent<RectTransform>();
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* left = test::AddImage(w, panel, "Left", {-300, 0}, {200, 200}, Color::White());
    Image* right = test::AddImage(w, panel, "Right", {300, 0}, {200, 200}, Color::White());
    // This alpha belongs to the one graphic and multiplies with the group's: 0.5 * 0.5 = 0.25 of
    // white, about 64.
    right->GetCanvasRenderer().SetAlpha(0.5f);
    Image* hidden = test::AddImage(w, canvas, "Hidden", {0, 300}, {200, 200}, Color::White());
    hidden->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;

    const Bitmap frame = w.render().Capture();
    // The 1920 wide canvas is drawn on 1280 pixels, so 300 canvas units are 200 pixels from the
    // centre at (640, 360). Rows count downwards, which puts the hidden image at 360 - 200.
    EXPECT_THAT(frame.At(640 - 200, 360), RgbNear(Rgb(128, 128, 128), 3));
    EXPECT_THAT(frame.At(640 + 200, 360), RgbNear(Rgb(64, 64, 64), 3));
    EXPECT_THAT(frame.At(640, 360 - 200), RgbNear(Rgb(0, 0, 0), 0));
    // Fading must leave the image's own colour as it was set.
    EXPECT_EQ(left->color, Color::White());
}

TEST(CanvasGroupDrawTest, TopMostFirstListsWhatThePointerMeetsFirst) {
    test::TestWorld w;
    test::AddMainCamera(w);
    GameObject* back = test::AddCanvas(w, "Back");
    GameObject* front = test::AddCanvas(w, "Front");
    // The higher sorting order puts this whole canvas before the other, so C comes first.
    front->GetComponent<Canvas>()->sortingOrder = 2;
    Image* a = test::AddImage(w, back, "A", {0, 0}, {10, 10}, Color::White());
    Image* b = test::AddImage(w, back, "B", {0, 0}, {10, 10}, Color::White());
    Image* bChild = test::AddImage(w, &b->GetGameObject(), "BChild", {0, 0}, {10, 10}, Color::White());
    Image* c = test::AddImage(w, front, "C", {0, 0}, {10, 10}, Color::White());
    Image* off = test::AddImage(w, back, "Off", {0, 0}, {10, 10}, Color::White());
    // A disabled graphic is not drawn and must not turn up in the list.
    off->SetEnabled(false);
    // Applies to B and the child below it. Both stay in the list and are merely marked as not
    // blocking.
    b->GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;

    std::vector<Graphic*> order;
    std::vector<bool> blocks;
    for (const UiOrder::Entry& entry : UiOrder::TopMostFirst()) {
        order.push_back(entry.graphic);
        blocks.push_back(entry.group.blocksRaycasts);
    }
    // Within a canvas the later sibling lies on top and a child lies above its parent, hence
    // BChild, B, A.
    EXPECT_THAT(order, testing::ElementsAre(c, bChild, b, a));
    EXPECT_THAT(blocks, testing::ElementsAre(true, false, false, true));
}

TEST(CrossFadeTest, RealTimeFadesGoOnAtTimeScaleZeroScaledOnesWait) {
    test::TestWorld w;
    test::AddMainCamera(w);
    GameObject* canvas = test::AddCanvas(w);
    Image* real = test::AddImage(w, canvas, "Real", {0, 0}, {10, 10}, Color::White());
    Image* scaled = test::AddImage(w, canvas, "Scaled", {0, 0}, {10, 10}, Color::White());
    w.Step();
    Time::SetTimeScale(0.0f);
    // The last argument selects real time, so this fade goes on while the scale is zero and the
    // other one waits.
    real->CrossFadeAlpha(0.0f, 1.0f, true);
    scaled->CrossFadeAlpha(0.0f, 1.0f, false);
    w.Advance(0.5);
    // One frame changes the alpha by about 0.017, so the tolerance covers a single frame.
    EXPECT_NEAR(real->GetCanvasRenderer().GetAlpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(scaled->GetCanvasRenderer().GetAlpha(), 1.0f);
    Time::SetTimeScale(1.0f);
    // The scaled fade has not moved yet and needs its full second; the real one has half a second
    // left.
    w.Advance(1.2);
    EXPECT_FLOAT_EQ(real->GetCanvasRenderer().GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(scaled->GetCanvasRenderer().GetAlpha(), 0.0f);
    EXPECT_EQ(real->color, Color::White());

    // A duration of zero sets the alpha within the call, with no frame needed.
    real->CrossFadeAlpha(1.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(real->GetCanvasRenderer().GetAlpha(), 1.0f);
}

} // namespace
} // namespace sudsy
