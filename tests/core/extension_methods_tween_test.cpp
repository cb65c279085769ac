/*
 * Checks the tween wrappers of ExtensionMethods by running them against a simulated world and
 * reading the object's position, scale, rotation or passed-on values after a counted number of
 * frames. A table-driven test runs the wrappers one row at a time through the same steps: reset,
 * call, half way, end, and half a duration more. The tests after it cover what a table row can't
 * express: overshoot, replacement, repeated calls, time scale and missing objects. Callbacks go by
 * name to a component that logs them as strings, so a test can compare which ones ran, with which
 * argument and how often.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/extension_methods.h"
#include "platform/reflect/type_registry.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;

// The on-complete and on-update target of the wrappers.
class WrapperTarget : public Component {
public:
    void Done() { calls.push_back("Done"); }
    void DoneWith(int value) { calls.push_back("DoneWith(" + std::to_string(value) + ")"); }
    // Logs how many values had arrived by then, so the entry itself proves that completion came
    // after the last update and not before it.
    void LoadHome() { calls.push_back("LoadHome(after " + std::to_string(values.size()) + " values)"); }
    void FillUpdate(float value) { values.push_back(value); }

    // Binds each method to the name the tests pass as a string, such as "Done" or "FillUpdate". A
    // new callback method needs an entry here before a wrapper can be given its name.
    static void describe(TypeInfo<WrapperTarget>& t) {
        t.method("Done", &WrapperTarget::Done)
            .method("DoneWith", &WrapperTarget::DoneWith)
            .method("LoadHome", &WrapperTarget::LoadHome)
            .method("FillUpdate", &WrapperTarget::FillUpdate);
    }

    std::vector<std::string> calls;
    std::vector<float> values;
};

class ExtensionMethodsTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before every test while the registry is global, so the type is added only
        // when an earlier test in the same process hasn't done so.
        if (!TypeRegistry::Global().Find("WrapperTarget")) {
            TypeRegistry::Global().add<WrapperTarget>("WrapperTarget");
        }
        obj = w.Create("obj");
        // Deliberately differs from both start and end, so a tween that fails to place the object
        // on its start value shows up at once.
        obj->GetTransform().SetPosition({-1, -1, 0});
        start = w.Create("start");
        start->GetTransform().SetPosition({1, 2, 3});
        end = w.Create("end");
        end->GetTransform().SetPosition({5, 6, 7});
        ref = w.Create("ref");
        target = ref->AddComponent<WrapperTarget>();
    }
    glm::vec3 Position() const { return obj->GetTransform().Position(); }
    glm::vec3 Scale() const { return obj->GetTransform().LocalScale(); }

public:
    // Public because the row lambdas reach these members through a reference to this base fixture.
    // A TEST_F body is a derived class, and C++ lets it use protected members only through its own
    // type, not through a base reference.
    TestWorld w;
    GameObject* obj = nullptr;
    GameObject* start = nullptr;
    GameObject* end = nullptr;
    GameObject* ref = nullptr;
    WrapperTarget* target = nullptr;
};

// Every wrapper: what it animates, between which values, with which curve, loop, activation and callback.
TEST_F(ExtensionMethodsTweenTest, EachWrapperPassesTheParametersOfItsRow) {
    using EM = ExtensionMethods;
    // Selects what the read lambda below compares. RotZ uses just the z component, and Val puts
    // the last value given to FillUpdate into all three components, so that one vector comparison
    // serves every row.
    enum Property { Pos, Scl, RotZ, Val };
    struct Row {
        const char* name;
        // Takes the fixture as an argument, so the table can be built once and each call still
        // uses the objects of the running test.
        std::function<void(ExtensionMethodsTweenTest&)> call;
        Property property;
        glm::vec3 from;
        glm::vec3 to;
        float time;
        EaseType ease;
        LoopType loop;
        // Whether the wrapper switches the object on. Rows with false also show that a tween
        // advances on an object that stays inactive.
        bool activates;
        // The complete log expected at the end of the tween; empty for wrappers called without an
        // on-complete.
        std::vector<std::string> calls;
    };
    // The same coordinates SetUp gives to start and end; change them together.
    const glm::vec3 s{1, 2, 3};
    const glm::vec3 e{5, 6, 7};
    // Where the object stands when a wrapper is called. moveFromEffect and moveToEffectHome take
    // no target position, so their rows expect the tween to end here.
    const glm::vec3 home{-1, -1, 0};
    const glm::vec3 p{9, 8, 7};
    const std::vector<std::string> none;
    const std::vector<std::string> done{"Done"};
    const EaseType lin = EaseType::linear;
    // The effect wrappers take the curve as a number, and the rows pin the mapping: 16 is
    // easeOutExpo, 19 easeOutCirc, 21 linear, 22 spring, 26 easeInBack, 27 easeOutBack and 30
    // easeOutElastic. Reordering EaseType would therefore fail here. In "moveTo add" the offsets
    // apply to the start position and depth becomes 0: from (1, 2, 3) with 2 and -3 the end is (3,
    // -1, 0).
    const Row rows[] = {
        {"arrowhandAnim", [](auto& t) { EM::arrowhandAnim(t.obj, t.start, t.end, 1); }, Pos, s, e, 1, lin,
         LoopType::loop, true, none},
        {"moveTo objects", [](auto& t) { EM::moveTo(t.obj, t.start, t.end, 1); }, Pos, s, e, 1, lin, LoopType::none,
         true, none},
        {"moveTo objects, on-complete", [](auto& t) { EM::moveTo(t.obj, t.start, t.end, 1, t.ref, "Done"); }, Pos, s, e,
         1, lin, LoopType::none, true, done},
        {"moveTo objects, on-complete(4)",
         [](auto& t) { EM::moveTo(t.obj, t.start, t.end, 1, t.ref, "DoneWith", 4); },
         Pos,
         s,
         e,
         1,
         lin,
         LoopType::none,
         true,
         {"DoneWith(4)"}},
        {"moveTo position", [p](auto& t) { EM::moveTo(t.obj, t.start, p, 2); }, Pos, s, p, 2, lin, LoopType::none,
         false, none},
        {"moveTo position, on-complete", [p](auto& t) { EM::moveTo(t.obj, t.start, p, 1, t.ref, "Done"); }, Pos, s, p,
         1, lin, LoopType::none, false, done},
        {"moveTo add",
         [](auto& t) { EM::moveTo(t.obj, t.start, 2.0f, -3.0f, 1); },
         Pos,
         s,
         {3, -1, 0},
         1,
         lin,
         LoopType::none,
         false,
         none},
        {"moveToLoop", [](auto& t) { EM::moveToLoop(t.obj, t.start, t.end, 1); }, Pos, s, e, 1, lin, LoopType::pingPong,
         true, none},
        {"moveToEffect", [](auto& t) { EM::moveToEffect(t.obj, t.start, t.end, 27, 1); }, Pos, s, e, 1,
         EaseType::easeOutBack, LoopType::none, true, none},
        {"moveToEffect, on-complete", [](auto& t) { EM::moveToEffect(t.obj, t.start, t.end, 19, 1, t.ref, "Done"); },
         Pos, s, e, 1, EaseType::easeOutCirc, LoopType::none, true, done},
        {"moveToEffect, on-complete(2)",
         [](auto& t) { EM::moveToEffect(t.obj, t.start, t.end, 30, 1, t.ref, "DoneWith", 2); },
         Pos,
         s,
         e,
         1,
         EaseType::easeOutElastic,
         LoopType::none,
         true,
         {"DoneWith(2)"}},
        {"moveToEffectHome",
         [](auto& t) { EM::moveToEffectHome(t.obj, nullptr, t.end, 16, 1, t.ref, "DoneWith", 1); },
         Pos,
         e,
         home,
         1,
         EaseType::easeOutExpo,
         LoopType::none,
         true,
         {"DoneWith(1)"}},
        {"moveFromEffect", [](auto& t) { EM::moveFromEffect(t.obj, t.start, 26, 1); }, Pos, s, home, 1,
         EaseType::easeInBack, LoopType::none, true, none},
        {"moveFromEffect, on-complete", [](auto& t) { EM::moveFromEffect(t.obj, t.start, 21, 1, t.ref, "Done"); }, Pos,
         s, home, 1, lin, LoopType::none, true, done},
        {"moveFromEffect, on-complete(3)",
         [](auto& t) { EM::moveFromEffect(t.obj, t.start, 22, 1, t.ref, "DoneWith", 3); },
         Pos,
         s,
         home,
         1,
         EaseType::spring,
         LoopType::none,
         true,
         {"DoneWith(3)"}},
        {"resetObjPos", [p](auto& t) { EM::resetObjPos(t.obj, p, true); }, Pos, home, p, 0.3f, lin, LoopType::none,
         false, none},
        {"RotateToZ",
         [](auto& t) { EM::RotateToZ(t.obj, t.start, 90, 1); },
         RotZ,
         {0, 0, 30},
         {0, 0, 90},
         1,
         EaseType::easeOutExpo,
         LoopType::none,
         false,
         none},
        {"scaleTo",
         [](auto& t) { EM::scaleTo(t.obj, 2, 3, 4, 1); },
         Scl,
         {1, 1, 1},
         {2, 3, 4},
         1,
         lin,
         LoopType::none,
         false,
         none},
        {"scaleTo, on-complete",
         [](auto& t) { EM::scaleTo(t.obj, 2, 3, 4, 1, t.ref, "Done"); },
         Scl,
         {1, 1, 1},
         {2, 3, 4},
         1,
         lin,
         LoopType::none,
         false,
         done},
        {"scaleTo, on-complete(5)",
         [](auto& t) { EM::scaleTo(t.obj, 2, 3, 4, 1, t.ref, "DoneWith", 5); },
         Scl,
         {1, 1, 1},
         {2, 3, 4},
         1,
         lin,
         LoopType::none,
         false,
         {"DoneWith(5)"}},
        {"scaleToLoop",
         [](auto& t) { EM::scaleToLoop(t.obj, 2, 3, 4, 1); },
         Scl,
         {1, 1, 1},
         {2, 3, 4},
         1,
         lin,
         LoopType::pingPong,
         false,
         none},
        {"popUp", [](auto& t) { EM::popUp(t.obj, 0.5f, 2, 1); }, Scl, glm::vec3(0.5f), glm::vec3(2), 1,
         EaseType::spring, LoopType::none, true, none},
        {"popUp, on-complete", [](auto& t) { EM::popUp(t.obj, 0, 1, 1, t.ref, "Done"); }, Scl, glm::vec3(0),
         glm::vec3(1), 1, EaseType::spring, LoopType::none, true, done},
        {"popUp, on-complete(6)",
         [](auto& t) { EM::popUp(t.obj, 0, 1, 1, t.ref, "DoneWith", 6); },
         Scl,
         glm::vec3(0),
         glm::vec3(1),
         1,
         EaseType::spring,
         LoopType::none,
         true,
         {"DoneWith(6)"}},
        {"DreamShow", [](auto& t) { EM::DreamShow(t.obj); }, Scl, glm::vec3(0), glm::vec3(1), 1, EaseType::easeOutBack,
         LoopType::none, true, none},
        {"DreamHide", [](auto& t) { EM::DreamHide(t.obj); }, Scl, glm::vec3(1), glm::vec3(0), 1, EaseType::easeInBack,
         LoopType::none, true, none},
        {"ValueUpdate, on-complete", [](auto& t) { EM::ValueUpdate(t.obj, 3, -1, 1, t.ref, "FillUpdate", "Done"); },
         Val, glm::vec3(3), glm::vec3(-1), 1, lin, LoopType::none, false, done},
        {"ValueUpdate", [](auto& t) { EM::ValueUpdate(t.obj, 0, 1, 2, t.ref, "FillUpdate"); }, Val, glm::vec3(0),
         glm::vec3(1), 2, lin, LoopType::none, false, none},
    };
    // Gives RotateToZ a start angle that differs from the object's own 0, which proves that the
    // rotation begins at the start object's 30 degrees.
    start->GetTransform().SetEulerAngles({0, 0, 30});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Loop rows leave their tween running, and it would go on moving the object during the
        // next row.
        Tween::StopAll(obj);
        // Starts inactive so that the ActiveSelf check after the call can tell activating wrappers
        // from the others.
        obj->SetActive(false);
        obj->GetTransform().SetPosition(home);
        obj->GetTransform().SetLocalScale({1, 1, 1});
        obj->GetTransform().SetEulerAngles({0, 0, 0});
        target->calls.clear();
        target->values.clear();
        // Reads the live state on each call, so the same lambda serves before, during and after
        // the tween.
        auto read = [&] {
            switch (row.property) {
            case Pos:
                return Position();
            case Scl:
                return Scale();
            case RotZ:
                return glm::vec3(0, 0, obj->GetTransform().EulerAngles().z);
            case Val:
                // The -99 stands for "nothing received yet" and lies outside the ranges of both
                // value rows, so a missing update can't pass as a correct one.
                return glm::vec3(target->values.empty() ? -99.0f : target->values.back());
            }
            // The four cases above return for every enumerator; this gives the lambda a result on
            // the remaining path too.
            return glm::vec3(0);
        };

        // Angles read back from the rotation carry rounding; the rest is exact.
        const float exact = row.property == RotZ ? 1e-4f : 0.0f;
        // With a tolerance of 0, EXPECT_NEAR demands equality, so the end value has to be hit
        // exactly and not merely approached.
        auto expectAt = [&](const glm::vec3& expected, const char* when) {
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(read()[axis], expected[axis], exact) << when << ", axis " << axis;
            }
        };

        row.call(*this);
        EXPECT_EQ(obj->ActiveSelf(), row.activates);
        // Value rows are left out because the first value arrives with the first frame, not with
        // the call.
        if (row.property != Val) {
            expectAt(row.from, "before the first frame");
        }
        // Half way, in whole frames.
        const int frames = static_cast<int>(std::lround(row.time / TestWorld::kFrame));
        // Integer division keeps to whole frames. At 60 frames a second, resetObjPos with its 0.3
        // s takes 18 frames and is sampled after 9.
        w.Step(frames / 2);
        // Computed from the frames really stepped, so the expected value would stay right for an
        // odd frame count, where the sample isn't exactly at 0.5.
        const float half = static_cast<float>(frames / 2) / static_cast<float>(frames);
        for (int axis = 0; axis < 3; ++axis) {
            // Compares with the curve itself, axis by axis. "moveTo position" runs x from 1 to 9
            // over 120 frames, so after 60 of them the linear curve gives 5.
            EXPECT_NEAR(read()[axis], Ease(row.ease, row.from[axis], row.to[axis], half), 2e-3f) << "axis " << axis;
        }
        EXPECT_TRUE(target->calls.empty());
        // The remainder rather than a second half, so that both steps add up to the full duration.
        // Loop rows must also stand on the end value in this frame, before they turn back or start
        // over.
        w.Step(frames - frames / 2);
        expectAt(row.to, "exactly the end value");
        EXPECT_EQ(target->calls, row.calls);
        // Runs past the end: a finished tween must be gone by now, a loop must still be counted,
        // and the callback must not have fired a second time.
        w.Step(frames / 2);
        EXPECT_EQ(Tween::Count(obj), row.loop == LoopType::none ? 0 : 1);
        EXPECT_EQ(target->calls, row.calls) << "once";
    }
}

// Watches the spring curve frame by frame over its 60 frames. The peak must lie in the second
// half: below 1.06 during the first 30 frames, above 1.08 later, and back on exactly 1 in the last
// frame.
TEST_F(ExtensionMethodsTweenTest, PopUpOnAnInactiveObjectOvershootsAndEndsOnOne) {
    obj->SetActive(false);
    ExtensionMethods::popUp(obj, 0, 1, 1);
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_EQ(Scale(), glm::vec3(0));
    float firstHalfMax = 0.0f;
    float secondHalfMax = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        w.Step();
        float& halfMax = frame <= 30 ? firstHalfMax : secondHalfMax;
        halfMax = std::max(halfMax, Scale().x);
    }
    EXPECT_LT(firstHalfMax, 1.06f);
    EXPECT_GT(secondHalfMax, 1.08f);
    EXPECT_EQ(Scale(), glm::vec3(1));
}

// The second call comes while the first tween is half done. It must put the object on its own
// start value at once and leave a single tween; the two seconds that follow are long enough for
// both, so a surviving first tween would have logged DoneWith(1).
TEST_F(ExtensionMethodsTweenTest, ALaterMoveToReplacesTheEarlierWhoseOnCompleteNeverFires) {
    ExtensionMethods::moveTo(obj, start, end, 1, ref, "DoneWith", 1);
    w.Advance(0.5);
    ExtensionMethods::moveTo(obj, end, start, 1, ref, "DoneWith", 2);
    EXPECT_EQ(Position(), glm::vec3(5, 6, 7));
    EXPECT_EQ(Tween::Count(obj), 1);
    w.Advance(2.0);
    EXPECT_EQ(Position(), glm::vec3(1, 2, 3));
    EXPECT_THAT(target->calls, ElementsAre("DoneWith(2)"));
}

// The twin gets the first call but not the repeat, so it shows where an undisturbed loop stands.
// Had the repeat restarted the loop, obj would be one frame from the start while the twin is just
// past half way.
TEST_F(ExtensionMethodsTweenTest, TheSameHandHintAgainLeavesTheRunningLoopUndisturbed) {
    GameObject* twin = w.Create("twin");
    ExtensionMethods::arrowhandAnim(obj, start, end, 1);
    ExtensionMethods::arrowhandAnim(twin, start, end, 1);
    w.Advance(0.5);
    ExtensionMethods::arrowhandAnim(obj, start, end, 1);
    w.Step();
    EXPECT_EQ(Position(), twin->GetTransform().Position());
    EXPECT_EQ(Tween::Count(obj), 1);
    // Carries both loops past the one-second wrap, so they are compared in their second round as
    // well.
    w.Advance(1.2);
    EXPECT_EQ(Position(), twin->GetTransform().Position());

    // A different time is a new request: the loop restarts from the start.
    ExtensionMethods::arrowhandAnim(obj, start, end, 2);
    w.Step();
    EXPECT_NE(Position(), twin->GetTransform().Position());
    EXPECT_EQ(Tween::Count(obj), 1);
}

// One second at 60 frames gives 60 values, and the remaining second must add none. The reversed
// range being sorted means the values never rise. The first is already below 1 because updates
// begin one frame in, and the last is exactly 0.
TEST_F(ExtensionMethodsTweenTest, ValueUpdateHandsOverFallingValuesEndingOnZeroThenCompletesOnce) {
    ExtensionMethods::ValueUpdate(obj, 1, 0, 1, ref, "FillUpdate", "LoadHome");
    w.Advance(2.0);
    ASSERT_EQ(target->values.size(), 60u);
    EXPECT_TRUE(std::is_sorted(target->values.rbegin(), target->values.rend()));
    EXPECT_LT(target->values.front(), 1.0f);
    EXPECT_EQ(target->values.back(), 0.0f);
    EXPECT_THAT(target->calls, ElementsAre("LoadHome(after 60 values)"));
}

// A start depth of -40 separates the two rules: the tween begins at the start object's own depth,
// yet it ends at 0. The offsets 3 and 4 turn (1, 2) into (4, 6).
TEST_F(ExtensionMethodsTweenTest, MoveToByOffsetsEndsAtZeroDepth) {
    start->GetTransform().SetPosition({1, 2, -40});
    ExtensionMethods::moveTo(obj, start, 3.0f, 4.0f, 0.5f);
    EXPECT_EQ(Position(), glm::vec3(1, 2, -40));
    w.Advance(1.0);
    EXPECT_EQ(Position(), glm::vec3(4, 6, 0));
}

// Three seconds at scale 0 would be ample to finish the move. Afterwards the missing half second
// completes it, which shows that the tween kept its progress and neither restarted nor jumped.
TEST_F(ExtensionMethodsTweenTest, TimeScaleZeroFreezesAMoveTo) {
    ExtensionMethods::moveTo(obj, start, end, 1, ref, "Done");
    w.Advance(0.5);
    const glm::vec3 at = Position();
    Time::SetTimeScale(0.0f);
    w.Advance(3.0);
    EXPECT_EQ(Position(), at);
    EXPECT_TRUE(target->calls.empty());
    Time::SetTimeScale(1.0f);
    w.Advance(0.5);
    EXPECT_EQ(Position(), glm::vec3(5, 6, 7));
    EXPECT_THAT(target->calls, ElementsAre("Done"));
}

// The target of DreamShow is the scale the object has when called, here 0.8 and not 1. After half
// the time the easeOutBack curve must already be above nine tenths of it, that is 0.72. DreamHide
// leaves the object active at scale 0.
TEST_F(ExtensionMethodsTweenTest, DreamShowGrowsToTheAuthoredScaleAndDreamHideShrinksToNothing) {
    obj->GetTransform().SetLocalScale(glm::vec3(0.8f));
    obj->SetActive(false);
    ExtensionMethods::DreamShow(obj);
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_EQ(Scale(), glm::vec3(0));
    w.Advance(0.5);
    EXPECT_GT(Scale().x, 0.8f * 0.9f);
    w.Advance(0.5);
    EXPECT_EQ(Scale(), glm::vec3(0.8f));
    ExtensionMethods::DreamHide(obj);
    w.Advance(1.0);
    EXPECT_EQ(Scale(), glm::vec3(0));
    EXPECT_TRUE(obj->ActiveSelf());
}

// Each call lacks an object it needs. The wrappers must give up before they touch anything: the
// object stays inactive and in place, no tween exists, and the only trace is a debug message, not
// an error.
TEST_F(ExtensionMethodsTweenTest, AMissingObjectStartsNothing) {
    // The expected messages are debug output, so it is switched on for the calls and off again
    // before the checks.
    Log::SetDebugEnabled(true);
    obj->SetActive(false);
    ExtensionMethods::moveTo(obj, nullptr, end, 1);
    ExtensionMethods::moveTo(obj, start, nullptr, 1, ref, "Done");
    ExtensionMethods::moveToEffectHome(obj, start, nullptr, 16, 1, ref, "Done", 0);
    ExtensionMethods::RotateToZ(obj, nullptr, 90, 1);
    ExtensionMethods::popUp(nullptr, 0, 1, 1);
    ExtensionMethods::ValueUpdate(nullptr, 0, 1, 1, ref, "FillUpdate");
    Log::SetDebugEnabled(false);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(Position(), glm::vec3(-1, -1, 0));
    EXPECT_EQ(Tween::Count(obj), 0);
    EXPECT_TRUE(w.Errors().empty());
    EXPECT_TRUE(w.HasLog("DEBUG: ExtensionMethods.moveTo: startPosObj is missing; no tween"));
    EXPECT_TRUE(w.HasLog("DEBUG: ExtensionMethods.popUp: obj is missing; no tween"));
    // Longer than the one-second durations above, so a callback scheduled in spite of the missing
    // object would have fired.
    w.Advance(1.5);
    EXPECT_TRUE(target->calls.empty());
}

} // namespace
} // namespace sudsy::test
