/*
 * Plays JSON animation controllers in small scenes and checks the resulting poses, states,
 * triggers and log lines. Helpers write a controller to a temporary file, load a scene whose
 * object refers to it and return that object's animator. The tests then step the world in frames
 * of 1/60 s and compare values with what the keys give at that time. A parameterised group at the
 * end loads faulty controllers and expects both the scene loader and the validator to name the
 * problem.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/data/scene_loader.h"
#include "platform/render/scene_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

using testing::HasSubstr;

// Absolute slack for values built up from many float frames. One frame is about 0.017 s, so at the
// speeds used here a clip that is a whole frame off still fails.
constexpr float kTolerance = 1e-3f;

// The temporary stream closes at the end of its statement, so the file is complete on disk before
// the path is returned. Writing the same name again in one world replaces the file.
std::string WriteController(test::TestWorld& w, const std::string& name, const std::string& json) {
    const std::filesystem::path path = w.TempDir() / (name + ".json");
    std::ofstream(path) << json;
    return path.string();
}

// One object "Mover" (with a child "Shade" that has a canvas group) animated by the controller at `path`.
std::string MoverScene(const std::string& path) {
    // The path is pasted into the JSON as it is, so it must hold no character that JSON would need
    // escaped. The z of 3 lets tests see whether a clip with two-number positions disturbs it.
    return R"({"objects": [
      {"id": "mover", "name": "Mover", "position": [0, 0, 3],
       "components": [{"type": "Animator", "controller": ")" +
           path + R"("}],
       "children": [{"name": "Shade", "components": [{"type": "CanvasGroup"}]}]}
    ]})";
}

// Returns null when the object or its animator is missing, so callers assert on the result before
// using it. A failed load is reported here with EXPECT, since gtest's fatal ASSERT macros work
// only in functions that return void.
Animator* LoadMover(test::TestWorld& w, const std::string& controllerJson) {
    std::vector<std::string> errors;
    const bool loaded = w.LoadSceneText(MoverScene(WriteController(w, "controller", controllerJson)), "mover", &errors);
    EXPECT_TRUE(loaded) << testing::PrintToString(errors);
    GameObject* mover = GameObject::Find("Mover");
    return mover != nullptr ? mover->GetComponent<Animator>() : nullptr;
}

// Looks the child up afresh on each call and dereferences it unchecked, so the Mover scene must
// have loaded.
float ShadeAlpha() {
    return GameObject::Find("Shade")->GetComponent<CanvasGroup>()->alpha;
}

// Bob: two units right and four up in one second, and the child fades in meanwhile, over and over.
const char* const kBob = R"({"states": [{"name": "Bob", "loop": true, "tracks": [
    {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
    {"path": "Shade", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}]})";

// At 75 frames 1.25 s have passed: the pose has wrapped to 0.25 s, giving x = 0.5 and alpha =
// 0.25, while the normalised time keeps counting whole cycles and reads 1.25.
TEST(AnimatorTest, LoopingClipMovesAndFadesByItsKeys) {
    test::TestWorld w;
    Animator* animator = LoadMover(w, kBob);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Bob");
    const Transform& t = animator->GetTransform();
    struct Case {
        int frames;
        float x;
        float alpha;
        float normalizedTime;
    };
    // Frames of 1/60 s, counted from the load; the clip wraps after 60.
    const Case cases[] = {{30, 1.0f, 0.5f, 0.5f}, {45, 1.5f, 0.75f, 0.75f}, {75, 0.5f, 0.25f, 1.25f}};
    int done = 0;
    for (const Case& c : cases) {
        // Frame counts in the table are totals since the load, so only the difference is stepped
        // and the cases must stay in rising order.
        w.Step(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(t.LocalPosition().x, c.x, kTolerance) << c.frames;
        // The keys end at (2, 4), so y is twice x at every moment.
        EXPECT_NEAR(t.LocalPosition().y, 2.0f * c.x, kTolerance) << c.frames;
        EXPECT_FLOAT_EQ(t.LocalPosition().z, 3.0f) << "two-number keys leave z alone";
        EXPECT_NEAR(ShadeAlpha(), c.alpha, kTolerance) << c.frames;
        EXPECT_NEAR(animator->NormalizedTime(), c.normalizedTime, kTolerance) << c.frames;
    }
    EXPECT_TRUE(w.Errors().empty()) << testing::PrintToString(w.Errors());
}

// The clip moves 2 units per second, so after 0.25 s x is 0.5 times the animator's speed, the
// state's speed and the time scale. Speeds 2 and 0.5 cancel out to 0.5 again. An unscaled animator
// leaves the time scale out, so it still reaches 0.5 at scale 0.
TEST(AnimatorTest, SpeedsMultiplyAndUnscaledAnimatorsRunThroughAPause) {
    struct Case {
        float speed;
        const char* stateSpeed;
        bool unscaled;
        float timeScale;
        float expectedX;
    };
    // After 0.25 s.
    const Case cases[] = {
        {1.0f, "1", false, 1.0f, 0.5f}, {2.0f, "1", false, 1.0f, 1.0f}, {2.0f, "0.5", false, 1.0f, 0.5f},
        {1.0f, "1", false, 0.0f, 0.0f}, {1.0f, "1", true, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        // A new world for each case, so the clip starts from time 0 every time.
        test::TestWorld w;
        Animator* animator = LoadMover(w, R"({"states": [{"name": "Go", "speed": )" + std::string(c.stateSpeed) +
                                              R"(, "tracks": [{"property": "localPosition",
                                              "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 0]}]}]}]})");
        ASSERT_NE(animator, nullptr);
        animator->speed = c.speed;
        animator->unscaledTime = c.unscaled;
        // The time scale is a static setting, not part of the animator, so each case writes its
        // own value before stepping, even when that is 1.
        Time::SetTimeScale(c.timeScale);
        w.Step(15);
        EXPECT_NEAR(animator->GetTransform().LocalPosition().x, c.expectedX, kTolerance)
            << c.speed << " " << c.stateSpeed << " unscaled " << c.unscaled << " scale " << c.timeScale;
    }
}

// Walks one panel through Hidden, In, Shown, Out and back to Hidden. Each check builds on the
// state the previous one left, so the steps cannot be reordered. Only leaving Hidden and leaving
// Shown take a trigger; In and Out move on by themselves when enough frames have passed.
TEST(AnimatorTest, TriggersInAndOutMoveThePanelThroughItsStates) {
    test::TestWorld w;
    std::vector<std::string> errors;
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [{"name": "Panel", "components": [
        {"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/panel_slide.json"}]}]})",
                                "panel", &errors))
        << testing::PrintToString(errors);
    GameObject* panel = GameObject::Find("Panel");
    Animator* animator = panel->GetComponent<Animator>();
    CanvasGroup* group = panel->GetComponent<CanvasGroup>();
    w.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.8f);

    // An Out sent to a hidden panel is used up there and does not close the panel once it is shown.
    animator->SetTrigger("Out");
    // Triggers are looked at while a frame runs, not inside SetTrigger, so it takes a step for the
    // hidden panel to use this one up.
    w.Step();
    EXPECT_FALSE(animator->IsTriggerSet("Out"));

    // As scene events call it: by name.
    panel->SendMessage("SetTrigger", Value(std::string("In")));
    // Still set, because no frame has run since the message arrived.
    EXPECT_TRUE(animator->IsTriggerSet("In"));
    // After 12 frames, 0.2 s, the fade stands at half. The 18 further frames carry the animator
    // into Shown without another trigger.
    w.Step(12);
    EXPECT_EQ(animator->CurrentStateName(), "In");
    EXPECT_NEAR(group->alpha, 0.5f, kTolerance);
    w.Step(18);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().y, 1.0f);
    w.Step(30);
    EXPECT_EQ(animator->CurrentStateName(), "Shown") << "shown until told otherwise";

    animator->SetTrigger("Out");
    // Set and reset happen between two frames, so the next step finds no trigger to act on.
    animator->ResetTrigger("Out");
    w.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Shown") << "a reset trigger is gone";

    animator->SetTrigger("Out");
    // Six frames, 0.1 s, into Out a quarter of the alpha is gone; the 30 frames after the checks
    // are enough to finish and land in Hidden.
    w.Step(6);
    EXPECT_EQ(animator->CurrentStateName(), "Out");
    EXPECT_NEAR(group->alpha, 0.75f, kTolerance);
    w.Step(30);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    // The name is unknown to the controller: both calls leave the state alone, and together they
    // write one log line.
    animator->SetTrigger("Sideways");
    animator->SetTrigger("Sideways");
    EXPECT_EQ(w.CountLog("no trigger 'Sideways'"), 1) << "misuse is logged once";
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

// A: x from 0 to 1 in 1 s; B: x from 10 to 12 in 2 s, looping. The exit transition from A to B is the variable.
std::string HandOver(bool loopA, float exitTime) {
    // Both clips move one unit per second, so x reads as a clock: 0 to 1 is the time into A's
    // cycle, and x - 10 is the time into B. The two ranges never meet, so x also tells which clip
    // is writing the pose.
    return R"({"default": "A", "states": [
      {"name": "A", "loop": )" +
           std::string(loopA ? "true" : "false") + R"(, "tracks": [{"property": "localPosition",
         "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}]}],
       "transitions": [{"to": "B", "exitTime": )" +
           std::to_string(exitTime) + R"(}]},
      {"name": "B", "loop": true, "tracks": [{"property": "localPosition",
         "keys": [{"time": 0, "value": [10, 0]}, {"time": 2, "value": [12, 0]}]}]}]})";
}

// The exit time counts cycles of A, which last 1 s here. With a looping A and an exit time of 2,
// 90 frames are 1.5 s, still in A at x = 0.5; 135 frames are 2.25 s, so B has run for 0.25 s and x
// is 10.25. Losing the rest of the frame in which the change happens could cost up to 1/60 s, far
// more than the tolerance.
TEST(AnimatorTest, ExitTimeHandsOverAndTheRestOfTheFrameCarriesOn) {
    struct Case {
        bool loopA;
        float exitTime;
        int frames;
        const char* state;
        float x;
    };
    const Case cases[] = {
        // Played once: at its end; 0.25 s of B after 1.25 s.
        {false, 1.0f, 45, "A", 0.75f},
        {false, 1.0f, 75, "B", 10.25f},
        // Looping with an exit time inside the cycle: the first time it comes round.
        {true, 0.5f, 15, "A", 0.25f},
        {true, 0.5f, 45, "B", 10.25f},
        // After two whole cycles.
        {true, 2.0f, 90, "A", 0.5f},
        {true, 2.0f, 135, "B", 10.25f},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        Animator* animator = LoadMover(w, HandOver(c.loopA, c.exitTime));
        ASSERT_NE(animator, nullptr);
        w.Step(c.frames);
        EXPECT_EQ(animator->CurrentStateName(), c.state) << c.loopA << " " << c.exitTime << " " << c.frames;
        EXPECT_NEAR(animator->GetTransform().LocalPosition().x, c.x, kTolerance)
            << c.loopA << " " << c.exitTime << " " << c.frames;
    }
}

TEST(AnimatorTest, PlayStartsAStateFromItsBeginningOrAGivenTime) {
    test::TestWorld w;
    Animator* animator = LoadMover(w, HandOver(false, 1.0f));
    ASSERT_NE(animator, nullptr);
    const Transform& t = animator->GetTransform();
    w.Step(30);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, kTolerance);

    // Play on the state that is already running rewinds it. The normalised time is 0 at once,
    // before any frame, and six frames later x is 0.1.
    animator->Play("A");
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    w.Step(6);
    EXPECT_NEAR(t.LocalPosition().x, 0.1f, kTolerance) << "restarted from normalised time 0";

    // The start time is a fraction of the clip, not seconds: half of B's 2 s starts it at x = 11.
    // Six frames add 0.1 s, which makes x 11.1 and the normalised time 0.5 + 0.1 / 2 = 0.55.
    animator->Play("B", 0, 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    w.Step(6);
    EXPECT_NEAR(t.LocalPosition().x, 11.1f, kTolerance);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f, kTolerance);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));

    // Unknown states and layers change nothing and are logged once.
    animator->Play("Nowhere");
    animator->GetGameObject().SendMessage("Play", Value(std::string("Nowhere")));
    // The state exists but the layer does not; layers count from 0 and this animator has only that
    // one, so B keeps playing.
    animator->Play("A", 1, 0.0f);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_EQ(w.CountLog("no state 'Nowhere'"), 1);
    EXPECT_EQ(w.CountLog("no layer 1"), 1);
    EXPECT_TRUE(animator->HasState("A"));
    EXPECT_FALSE(animator->HasState("Nowhere"));
}

// Tells two ways of stopping apart: disabling the component keeps the place in the clip, while
// deactivating its object loses it.
TEST(AnimatorTest, DisabledAnimatorFreezesAndAReactivatedObjectStartsAfresh) {
    test::TestWorld w;
    Animator* animator = LoadMover(w, kBob);
    ASSERT_NE(animator, nullptr);
    GameObject& mover = animator->GetGameObject();
    w.Step(30);
    animator->SetEnabled(false);
    // Someone else moves the object meanwhile: a frozen animator does not write its pose.
    mover.GetTransform().SetLocalPosition({7.0f, 0.0f, 3.0f});
    // These 20 frames must not count. The clip stays at 0.5 s, so 15 frames after enabling it
    // stands at 0.75 s and x is 1.5, written over the 7 set from outside.
    w.Step(20);
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalPosition().x, 7.0f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, kTolerance);

    animator->SetEnabled(true);
    w.Step(15);
    EXPECT_NEAR(mover.GetTransform().LocalPosition().x, 1.5f, kTolerance) << "resumes where it stood";

    mover.SetActive(false);
    w.Step(10);
    mover.SetActive(true);
    // The rewind comes with the activation itself, before a frame runs. Three frames, 0.05 s at 2
    // units per second, then give 0.1; resuming from 0.75 s would give 1.6.
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    w.Step(3);
    EXPECT_NEAR(mover.GetTransform().LocalPosition().x, 0.1f, kTolerance) << "the default state from its start";
}

// Checks one clip at two moments, 0.25 s and 0.75 s, on either side of the stepped keys at 0.5 s.
// Sprite and active hold their first value until that key, while numbers and colours run evenly
// between theirs.
TEST(AnimatorTest, EveryPropertyReachesItsTargetAndSteppedOnesJump) {
    test::TestWorld w;
    const auto dir = w.TempDir();
    const std::string red = test::SolidSvg(dir, "red", 20, 20, "#ff0000");
    const std::string blue = test::SolidSvg(dir, "blue", 40, 20, "#0000ff");
    // The paths are relative to the animated object Rig, with a slash for each level down. Ghost
    // is left out of the scene on purpose, to see what a track without a target does to the
    // others.
    const std::string controller = WriteController(w, "all",
                                                   R"({"states": [{"name": "All", "tracks": [
        {"path": "Canvas/Icon", "property": "sprite", "keys": [{"time": 0, "value": ")" +
                                                       red + R"("}, {"time": 0.5, "value": ")" + blue + R"("}]},
        {"path": "Canvas/Icon", "property": "fillAmount", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        {"path": "Canvas/Icon", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]},
        {"path": "Canvas/Icon", "property": "anchoredPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [100, -50]}]},
        {"path": "Spark", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
        {"path": "Spark", "property": "color", "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1, "value": [1, 1, 1, 1]}]},
        {"path": "Spark", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 360}]},
        {"path": "Spark", "property": "localScale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]},
        {"path": "Ghost", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}]}]}]})");
    std::vector<std::string> errors;
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [{"name": "Rig", "components": [{"type": "Animator", "controller": ")" +
                                    controller + R"("}], "children": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Icon", "components": [{"type": "Image", "color": [1, 1, 1, 0.5]}]}]},
        {"name": "Spark", "rotation": [10, 20, 0], "components": [{"type": "SpriteRenderer"}]}]}]})",
                                "rig", &errors))
        << testing::PrintToString(errors);
    // Icon and Spark are looked up once, before the first step, and the pointers are kept, so the
    // checks need not search for an object the clip has switched off.
    Image* icon = GameObject::Find("Icon")->GetComponent<Image>();
    GameObject* spark = GameObject::Find("Spark");
    ASSERT_NE(spark, nullptr);

    w.Step(15);
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_EQ(icon->sprite->Path(), red);
    // The animator sits on the parent, so it goes on running while Spark is inactive and can
    // switch it back on at 0.5 s.
    EXPECT_FALSE(spark->ActiveSelf());
    // A quarter of the way: fill 0.25, red down from 1 to 0.75, blue up to 0.25, and the position
    // a quarter of (100, -50).
    EXPECT_NEAR(icon->fillAmount, 0.25f, kTolerance);
    EXPECT_NEAR(icon->color.r, 0.75f, kTolerance);
    EXPECT_NEAR(icon->color.b, 0.25f, kTolerance);
    EXPECT_FLOAT_EQ(icon->color.a, 0.5f) << "three-number colours leave alpha alone";
    EXPECT_NEAR(icon->GetRectTransform().AnchoredPosition().x, 25.0f, kTolerance);
    EXPECT_NEAR(icon->GetRectTransform().AnchoredPosition().y, -12.5f, kTolerance);

    // Now 45 frames in, at 0.75 s: the angle is 0.75 * 360 = 270 and the scale 1 + 0.75 * 2 = 2.5.
    w.Step(30);
    EXPECT_EQ(icon->sprite->Path(), blue) << "sprites jump at their key";
    EXPECT_TRUE(spark->ActiveSelf());
    const Transform& t = spark->GetTransform();
    EXPECT_NEAR(t.LocalEulerAngles().z, 270.0f, 0.01f) << "numbers, not the short way round";
    EXPECT_FLOAT_EQ(t.LocalEulerAngles().x, 10.0f) << "a z angle leaves x and y alone";
    EXPECT_NEAR(t.LocalScale().x, 2.5f, kTolerance);
    EXPECT_NEAR(t.LocalScale().z, 2.5f, kTolerance) << "a number scales every axis";
    EXPECT_NEAR(spark->GetComponent<SpriteRenderer>()->color.a, 0.75f, kTolerance);

    // The track whose object is missing is skipped, logged once; the others still play.
    EXPECT_EQ(w.CountLog("no object 'Ghost'"), 1);
}

// One faulty controller and the complaint it must cause.
struct BadCase {
    // Serves as the file name and as the end of the test's name, so it must be unique and made
    // only of characters gtest accepts there: letters, digits and underscores.
    const char* name;
    // File content; nullptr: no file at all.
    const char* json;
    // Text that must appear in the first error of both the loader and the validator.
    const char* problem;
};

class BadControllerTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadControllerTest, RefusesTheSceneNamingThePathAndTheProblem) {
    const BadCase& c = GetParam();
    test::TestWorld w;
    // A good scene goes in first, so the test can see that a refused load leaves the running one
    // in place.
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [{"name": "Before"}]})", "before"));
    const std::string path = (w.TempDir() / (std::string(c.name) + ".json")).string();
    if (c.json != nullptr) {
        std::ofstream(path) << c.json;
    }
    const std::string scene = MoverScene(path);
    std::vector<std::string> errors;
    EXPECT_FALSE(w.LoadSceneText(scene, "bad", &errors));
    ASSERT_FALSE(errors.empty());
    // The message leads from the object to the component's field and on to the controller file, so
    // someone with a large scene can find the spot. The problem itself is matched separately.
    EXPECT_THAT(errors[0], HasSubstr("Mover: Animator.controller: animator controller '" + path + "'"));
    EXPECT_THAT(errors[0], HasSubstr(c.problem));
    EXPECT_NE(GameObject::Find("Before"), nullptr) << "the running scene stays";

    // The validator finds the same problem without running anything.
    const auto file = w.TempDir() / "bad.json";
    // Nothing in this test writes bad.json directly; it counts on the refused load above, which
    // was given the name "bad". The callback says yes to whatever it is asked, so it raises no
    // problem of its own.
    const auto problems = SceneLoader::Validate(file, SUDSY_TEST_ASSET_DIR, [](const std::string&) { return true; });
    ASSERT_FALSE(problems.empty());
    EXPECT_THAT(problems[0], HasSubstr(c.problem));
}

// Expected texts give the place by index from 0, so the key that goes back in time is keys[1]. In
// "condition" the state leads to itself, which is a valid target, leaving only the missing trigger
// or exit time to complain about. In "value" a lone number is refused for localPosition, although
// localScale takes one. In "typo" an unknown key is an error instead of being ignored. The lambda
// at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, BadControllerTest,
    testing::Values(
        BadCase{"missing", nullptr, "file not found"}, BadCase{"garbled", "{\"states\": [", "malformed JSON"},
        BadCase{"nostates", R"({"states": []})", "states: expected a non-empty array"},
        BadCase{"target", R"({"states": [{"name": "A", "transitions": [{"to": "Shut", "trigger": "Go"}]}]})",
                "states[0].transitions[0]: no state 'Shut'"},
        BadCase{"condition", R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
                "needs a \"trigger\" or an \"exitTime\""},
        BadCase{"property", R"({"states": [{"name": "A", "tracks": [{"property": "wobble", "keys": []}]}]})",
                "states[0].tracks[0].property: expected one of"},
        BadCase{"backwards", R"({"states": [{"name": "A", "tracks": [{"property": "alpha",
                "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}]}]})",
                "states[0].tracks[0].keys[1].time: keys go back in time"},
        BadCase{"value", R"({"states": [{"name": "A", "tracks": [{"property": "localPosition",
                "keys": [{"time": 0, "value": 3}]}]}]})",
                "expected [x, y] or [x, y, z] for localPosition"},
        BadCase{"sprite", R"({"states": [{"name": "A", "tracks": [{"property": "sprite",
                "keys": [{"time": 0, "value": "art/no_such_picture.svg"}]}]}]})",
                "states[0].tracks[0].keys[0].value: cannot load sprite 'art/no_such_picture.svg'"},
        BadCase{"typo", R"({"states": [{"name": "A", "lenght": 2}]})", "states[0]: unknown key \"lenght\""},
        BadCase{"twice", R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state named 'A'"},
        BadCase{"nested",
                R"({"states": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
                "nested deeper than the limit of 32 levels"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace sudsy
