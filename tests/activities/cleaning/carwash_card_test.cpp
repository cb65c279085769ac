/*
 * Plays the car wash card of the level scene with simulated drags, from tidying up to the last
 * toy. Each test opens the scene at one activity, looks its objects up by name, turns their
 * positions into drag paths and lets time pass so that timed set-up and transitions can finish.
 * The steps of a test lean on each other, since a later tool is reached by completing the earlier
 * one, so their order matters. Progress is read back from the flow's activity counter and from the
 * objects themselves.
 */
#include <gtest/gtest.h>

#include "activities/cleaning/clean_control.h"
#include "activities/cleaning/clean_tool.h"
#include "activities/cleaning/cleaning_test_support.h"
#include "activities/cleaning/drag_and_drop_manager.h"
#include "activities/cleaning/drag_and_drop_with_tool_manager.h"
#include "activities/cleaning/dustbin_cleanup.h"
#include "behaviours/eye_blink_control.h"
#include "core/pref_keys.h"
#include "flow/scene_activity.h"
#include "platform/prefs/prefs.h"

namespace sudsy {
namespace {

using namespace cleaning_test;

// The car wash card of the real level scene, started at one of its activities.
class CarWashCardTest : public ::testing::Test {
protected:
    // Writing activityCount and then calling GotoActivity jumps straight to the wanted activity,
    // so a test need not play the ones before it.
    void Open(int activity) {
        Prefs::SetInt(PrefKeys::kGrade, 0);
        ASSERT_TRUE(w.LoadScene("L1"));
        w.Advance(0.5);
        flow = GameObject::Find("LevelFlow")->GetComponent<SceneActivity>();
        flow->activityCount = activity;
        flow->GotoActivity();
        w.Advance(1.2);
    }
    // Gives null when no object has that name, so callers check the result before using it.
    template <class T> T* Component(const std::string& name) {
        GameObject* object = flow_test::Find(w, name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static glm::vec2 At(const Ref<GameObject>& object) { return glm::vec2(object->GetTransform().Position()); }
    static glm::vec2 At(const GameObject* object) { return glm::vec2(object->GetTransform().Position()); }
    // Keeps the error lines that contain "stopped"; other errors in the world's log do not fail
    // these tests.
    std::vector<std::string> Stopped() const {
        std::vector<std::string> lines;
        for (const auto& line : w.Errors()) {
            if (line.find("stopped") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    test::TestWorld w;
    // Belongs to the scene inside w and is set by Open; null until then.
    SceneActivity* flow = nullptr;
};

TEST_F(CarWashCardTest, TidyingUpPutsTheRubbishInItsBinsAndTheToolsOnTheirHooks) {
    Open(1);
    auto* bins = Component<DustbinCleanup>("TidyBins");
    ASSERT_NE(bins, nullptr);
    w.Advance(1.0); // the bin slides in
    ASSERT_EQ(bins->DragObjects.size(), 6u);
    // The banana peel into the blue bin first: refused.
    w.Drag(At(bins->DragObjects[5]), At(bins->DragHit[0]), 6);
    w.Advance(0.5);
    EXPECT_EQ(bins->CompletedItems, 0);
    for (std::size_t i = 0; i < bins->DragObjects.size(); ++i) {
        // Pieces 0 to 3 belong in bin 0, pieces 4 and 5 in bin 1. The peel is piece 5, so the drag
        // that was refused above is repeated here with the right bin.
        w.Drag(At(bins->DragObjects[i]), At(bins->DragHit[i < 4 ? 0 : 1]), 6);
        w.Advance(0.4);
    }
    EXPECT_EQ(bins->CompletedItems, 6);
    w.Advance(1.5);
    EXPECT_EQ(flow->activityCount, 4) << "the bins part hid itself and the hooks came";

    auto* hooks = Component<DragAndDropManager>("TidyHooks");
    ASSERT_NE(hooks, nullptr);
    w.Advance(1.2); // set-up a second after start
    for (std::size_t i = 0; i < hooks->DragObjects.size(); ++i) {
        // Unlike the bins, tool i has a hook of its own at the same index, so the two arrays must
        // stay in step.
        w.Drag(At(hooks->DragObjects[i]), At(hooks->DragHit[i]), 6);
    }
    EXPECT_EQ(hooks->CompletedItems, 4);
    EXPECT_EQ(flow->activityCount, 5);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Stopped().empty()) << Stopped().front();
}

TEST_F(CarWashCardTest, TheBathShampoosRinsesAndDriesTheHippoWhoShutsItsEyesUnderTheShower) {
    Open(5);
    GameObject* bottle = flow_test::Find(w, "ShampooBottle");
    GameObject* head = flow_test::Find(w, "HippoHead");
    ASSERT_TRUE(bottle && head && bottle->ActiveInHierarchy());
    w.Drag(At(bottle), At(head), 6);
    w.Advance(3.5);
    std::vector<glm::vec2> rub;
    for (int k = 0; k < 3; ++k) {
        const glm::vec2 foam = At(flow_test::Find(w, "BathFoam " + std::to_string(k)));
        for (const glm::vec2& p : Wiggle(foam, 14)) {
            rub.push_back(p);
        }
    }
    Stroke(w, At(head), rub);
    ASSERT_FALSE(bottle->ActiveSelf()) << "the shampoo is done and put away";

    GameObject* shower = flow_test::Find(w, "BathShower");
    auto* lids = flow_test::Find(w, "BathHippoEyelids")->GetComponent<EyeBlinkControl>();
    // The pointer moves the shower's origin, but its head must meet the drops. Subtracting this
    // offset from a drop gives the place to drag to: with the head at (-1, 1) from the origin, a
    // drop at (3, 0) needs the shower at (4, -1).
    const glm::vec2 tip = At(flow_test::Find(w, "BathShowerHead")) - At(shower);
    std::vector<glm::vec2> spray;
    for (int k = 0; k < 6; ++k) {
        for (const glm::vec2& p : Wiggle(At(flow_test::Find(w, "Drop " + std::to_string(k))) - tip, 26)) {
            spray.push_back(p);
        }
    }
    // Passing false keeps the pointer down, so that the lids can be checked in the middle of the
    // drag.
    Stroke(w, At(shower), {spray.front()}, false);
    Continue(w, std::vector<glm::vec2>(spray.begin(), spray.begin() + 4), false);
    EXPECT_TRUE(lids->isEyeClose) << "eyes shut under the water";
    // Runs the whole path from its first point and lets go at the end, so the lids are now checked
    // with the shower finished.
    Continue(w, spray);
    EXPECT_FALSE(lids->isEyeClose);
    EXPECT_FALSE(shower->ActiveSelf());

    GameObject* towel = flow_test::Find(w, "BathTowel");
    ASSERT_TRUE(towel->ActiveSelf());
    for (int k = 0; k < 6; ++k) {
        GameObject* drop = flow_test::Find(w, "Drop " + std::to_string(k));
        // Drops that are already gone when their turn comes are skipped.
        if (drop->ActiveSelf()) {
            w.Drag(At(towel), At(drop), 6);
        }
    }
    EXPECT_FALSE(towel->ActiveSelf());
    EXPECT_EQ(flow->activityCount, 7);
    EXPECT_TRUE(Stopped().empty()) << Stopped().front();
}

TEST_F(CarWashCardTest, ThePolishBrushesShinesAndTheGrabberFetchesEveryToy) {
    Open(7);
    // The brush knocks every leaf loose; they fall as rigid bodies and the polish begins.
    auto* brush = Component<CleanTool>("LeafBrush");
    ASSERT_NE(brush, nullptr);
    const glm::vec2 bristles = At(flow_test::Find(w, "BrushBristles")) - At(&brush->GetGameObject());
    std::vector<glm::vec2> strokes;
    for (auto& leaf : brush->dust) {
        // The path is worked out in full before the stroke starts, while the leaves still hang in
        // place; once loose they move away from these points.
        for (const glm::vec2& p : Wiggle(At(leaf) - bristles, 6)) {
            strokes.push_back(p);
        }
    }
    Stroke(w, At(&brush->GetGameObject()), strokes);
    EXPECT_EQ(brush->dustRigCount, static_cast<int>(brush->dust.size()));
    // Read after the stroke, so the check below measures the fall during the next half second
    // alone.
    const float leafY = At(brush->dust[0]).y;
    w.Advance(0.5);
    EXPECT_LT(At(brush->dust[0]).y, leafY - 0.5f) << "the leaves fall";
    auto* polish = Component<CleanControl>("PolishGame");
    ASSERT_NE(polish, nullptr);
    w.Advance(0.8);
    GameObject* bottle = polish->cleanObjs[2].get();
    w.Drag(At(bottle), At(polish->shamppastParent), 6);
    w.Advance(4.5);
    ASSERT_EQ(polish->curStep, 1);
    std::vector<glm::vec2> rub;
    for (const char* pair : {"Wax 0", "Wax 2"}) {
        const glm::vec2 a = At(flow_test::Find(w, pair));
        // The character at index 4 is the digit, so "Wax 0" pairs with "Wax 1" and "Wax 2" with
        // "Wax 3". Rubbing half way between the two works on both at once.
        const glm::vec2 b = At(flow_test::Find(w, std::string("Wax ") + static_cast<char>(pair[4] + 1)));
        for (const glm::vec2& p : Wiggle((a + b) * 0.5f, 104)) {
            rub.push_back(p);
        }
    }
    // This step is rubbed directly, so the stroke starts on the wax and not on a tool.
    Stroke(w, rub.front(), rub);
    ASSERT_EQ(polish->curStep, 2);
    w.Advance(0.8);
    GameObject* cloth = polish->cleanObjs[3].get();
    std::vector<glm::vec2> buff;
    for (const char* pair : {"Shine 0", "Shine 2"}) {
        const glm::vec2 a = At(flow_test::Find(w, pair));
        // "Shine " is two characters longer than "Wax ", which puts the digit at index 6.
        const glm::vec2 b = At(flow_test::Find(w, std::string("Shine ") + static_cast<char>(pair[6] + 1)));
        for (const glm::vec2& p : Wiggle((a + b) * 0.5f, 24)) {
            buff.push_back(p);
        }
    }
    Stroke(w, At(cloth), buff);
    // Done at 98 %: the shine is (nearly) all in and the haze (nearly) all gone.
    EXPECT_GT(Alpha(w, "Shine 3"), 0.9f);
    EXPECT_LT(Alpha(w, "Haze 3"), 0.1f);
    EXPECT_FALSE(cloth->ActiveSelf());
    w.Advance(1.2);

    auto* grabber = Component<DragAndDropWithToolManager>("GrabberGame");
    ASSERT_NE(grabber, nullptr);
    GameObject* tool = grabber->DragTool.get();
    ASSERT_TRUE(tool->ActiveInHierarchy());
    const glm::vec2 tip = At(grabber->ToolHit) - At(tool);
    for (auto& toy : grabber->DragObjects) {
        // Where the tool's origin must be for its tip to lie on the toy, as with the shower.
        const glm::vec2 grip = At(toy) - tip;
        // The tool's position is read anew for each toy. A short move comes first, then the tip
        // goes to the toy and on to the one target that the toys share.
        Stroke(w, At(tool), {At(tool) + glm::vec2(0.5f, 0.0f), grip, At(grabber->DragHit[0]) - tip});
    }
    EXPECT_EQ(grabber->CompletedItems, 3);
    EXPECT_EQ(flow->activityCount, 9);
    EXPECT_TRUE(GameObject::Find("NextButton")) << "the level's finish";
    EXPECT_EQ(Prefs::GetString(PrefKeys::kLevelFin, ""), "1000");
    EXPECT_TRUE(Stopped().empty()) << Stopped().front();
}

} // namespace
} // namespace sudsy
