/*
 * Runs tweens in a small test world and checks what they do to an object, frame by frame. Tests
 * start tweens through the static Tween calls, let the world's clock run with Step (frames) or
 * Advance (seconds), then read the object's transform and the log kept by TweenReceiver, whose
 * methods the tweens call by name. The fixture builds a new world, object and receiver for each
 * test, but the type registry and the time scale are reached through static calls and need care
 * between tests. Mostly linear curves are used, so expected positions follow directly from elapsed
 * time.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reflect/type_registry.h"
#include "platform/scene/instantiate.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;

// Receives tween callbacks by name and writes them down.
class TweenReceiver : public Component {
public:
    void Done() { calls.push_back("Done"); }
    void DoneWith(int value) { calls.push_back("DoneWith(" + std::to_string(value) + ")"); }
    void Started() { calls.push_back("Started"); }
    void OnValue(float value) { values.push_back(value); }
    void Boom() { throw std::runtime_error("boom"); }
    // Each completion starts the same move again (identical to the one just finished), `chainLeft` times.
    void Again() {
        calls.push_back("Again");
        // Counts completions, not restarts: with chainLeft at 4 the method is called four times
        // and starts three moves, as the test itself starts the first.
        if (--chainLeft > 0) {
            Tween::MoveTo(&GetGameObject(), {1, 0, 0},
                          {.time = 0.5f, .ease = EaseType::linear, .onComplete = {"Again"}});
        }
    }
    // Each completion moves on to the next of `stops`.
    void Next() {
        calls.push_back("Next");
        if (!stops.empty()) {
            // Copied before the erase, which would leave a reference to the front element
            // dangling.
            const glm::vec3 to = stops.front();
            stops.erase(stops.begin());
            Tween::MoveTo(&GetGameObject(), to, {.time = 0.5f, .ease = EaseType::linear, .onComplete = {"Next"}});
        }
    }
    // Meant to be called from a tween's own on-update, so the service has to cope with tweens
    // being removed while it is running them.
    void StopMe() { Tween::StopAll(&GetGameObject()); }
    void StartMove() { Tween::MoveTo(&GetGameObject(), {1, 0, 0}, {.time = 1.0f, .ease = EaseType::linear}); }

    // Tween callbacks and Invoke name methods by string, so a method missing from this list cannot
    // be reached by them.
    static void describe(TypeInfo<TweenReceiver>& t) {
        t.method("Done", &TweenReceiver::Done)
            .method("DoneWith", &TweenReceiver::DoneWith)
            .method("Started", &TweenReceiver::Started)
            .method("OnValue", &TweenReceiver::OnValue)
            .method("Boom", &TweenReceiver::Boom)
            .method("Again", &TweenReceiver::Again)
            .method("Next", &TweenReceiver::Next)
            .method("StopMe", &TweenReceiver::StopMe)
            .method("StartMove", &TweenReceiver::StartMove);
    }

    std::vector<std::string> calls;
    std::vector<float> values;
    int chainLeft = 0;
    std::vector<glm::vec3> stops;
};

class TweenServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is global and outlives the fixture, while SetUp runs before each test, so
        // the type is added just the first time.
        if (!TypeRegistry::Global().Find("TweenReceiver")) {
            TypeRegistry::Global().add<TweenReceiver>("TweenReceiver");
        }
        obj = w.Create("obj");
        receiver = obj->AddComponent<TweenReceiver>();
        service = w.engine().GetService<TweenService>();
        ASSERT_NE(service, nullptr);
    }
    glm::vec3 Position() const { return obj->GetTransform().Position(); }

    // The pointers below come out of this world and are of no use once it is gone.
    TestWorld w;
    GameObject* obj = nullptr;
    TweenReceiver* receiver = nullptr;
    TweenService* service = nullptr;
};

// With a linear curve over one second, the fraction of the way covered equals the seconds elapsed.
const TweenArgs kLinearSecond{.time = 1.0f, .ease = EaseType::linear};

TEST_F(TweenServiceTest, MoveFollowsTheCurveAndEndsExactlyOnTheTargetBeforeOnComplete) {
    obj->GetTransform().SetPosition({1, 1, 1});
    TweenArgs args{.time = 1.0f, .ease = EaseType::easeInQuad, .onComplete = {"Done"}};
    // Records x only as long as "Done" has not been heard. The last recorded value therefore comes
    // from an update before on-complete, and finding 3.3 there proves the order.
    args.onUpdateFn = [this](float) {
        if (receiver->calls.empty()) {
            receiver->values.push_back(Position().x);
        }
    };
    const TweenId id = Tween::MoveTo(obj, {3.3f, -2, 5}, args);
    EXPECT_TRUE(Tween::IsRunning(id));
    EXPECT_EQ(Tween::Count(obj), 1);
    w.Advance(0.5);
    // A quarter of the way at half time, since easeInQuad squares the fraction: 1 + 2.3 * 0.25 =
    // 1.575.
    EXPECT_NEAR(Position().x, 1.0f + 2.3f * 0.25f, 1e-4f);
    EXPECT_TRUE(receiver->calls.empty());
    w.Advance(0.5);
    // Compared exactly: the tween has to end on the target itself, not on a rounded interpolation
    // near it.
    EXPECT_EQ(Position(), glm::vec3(3.3f, -2, 5));
    EXPECT_THAT(receiver->calls, ElementsAre("Done"));
    EXPECT_EQ(receiver->values.back(), 3.3f) << "the end value is set before on-complete";
    EXPECT_FALSE(Tween::IsRunning(id));
    EXPECT_EQ(Tween::Count(obj), 0);
    w.Advance(1.0);
    EXPECT_THAT(receiver->calls, ElementsAre("Done"));
}

TEST_F(TweenServiceTest, MoveFromJumpsAtOnceAndGlidesBack) {
    obj->GetTransform().SetPosition({2, 0, 0});
    // The given position is where the move begins; it ends where the object stood at the call. The
    // jump does not wait for the delay.
    Tween::MoveFrom(obj, {-4, 0, 0}, {.time = 1.0f, .delay = 0.5f, .ease = EaseType::linear});
    EXPECT_EQ(Position(), glm::vec3(-4, 0, 0));
    w.Advance(0.5);
    EXPECT_NEAR(Position().x, -4.0f, 1e-4f);
    w.Advance(0.5);
    // Half of the one second is done after the delay, so x is midway between -4 and 2.
    EXPECT_NEAR(Position().x, -1.0f, 1e-4f);
    w.Advance(0.5);
    EXPECT_EQ(Position(), glm::vec3(2, 0, 0));
}

TEST_F(TweenServiceTest, ScaleIsLocalAndRotationTurnsTheShorterWay) {
    GameObject* parent = w.Create("parent");
    parent->GetTransform().SetLocalScale({2, 2, 2});
    // The parent's scale of 2 is there to tell local from world scale: the tween has to reach
    // LocalScale 3, 1, 0.5 whatever the parent does.
    obj->GetTransform().SetParent(&parent->GetTransform(), false);
    obj->GetTransform().SetEulerAngles({0, 0, 350});
    Tween::ScaleTo(obj, {3, 1, 0.5f}, kLinearSecond);
    Tween::RotateTo(obj, {0, 0, 30}, kLinearSecond);
    // Thirty frames are half a second. The shorter turn from 350 to 30 is +40 degrees, so half of
    // it gives 370, which reads as 10.
    w.Step(30);
    EXPECT_NEAR(obj->GetTransform().EulerAngles().z, 10.0f, 1e-3f) << "350 -> 30 goes through 0, not 190";
    w.Step(30);
    EXPECT_EQ(obj->GetTransform().LocalScale(), glm::vec3(3, 1, 0.5f));
    EXPECT_NEAR(obj->GetTransform().EulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(TweenServiceTest, DelayReadsTheStartWhenTheTweenBeginsAndCallsOnStartOnce) {
    Tween::MoveTo(obj, {10, 0, 0}, {.time = 1.0f, .delay = 0.5f, .ease = EaseType::linear, .onStart = {"Started"}});
    EXPECT_EQ(Tween::Count(obj), 1) << "waiting out its delay counts as running";
    w.Advance(0.25);
    // Moved during the delay, so the tween has to start from 4 and not from the 0 it had at the
    // call.
    obj->GetTransform().SetPosition({4, 0, 0});
    EXPECT_TRUE(receiver->calls.empty());
    w.Advance(0.75);
    EXPECT_THAT(receiver->calls, ElementsAre("Started"));
    // One second in, the tween has run for 0.5: 4 + (10 - 4) * 0.5 = 7. A start read at the call
    // would give 5.
    EXPECT_NEAR(Position().x, 7.0f, 1e-3f);
    w.Advance(1.0);
    EXPECT_THAT(receiver->calls, ElementsAre("Started"));
    EXPECT_EQ(Position().x, 10.0f);
}

TEST_F(TweenServiceTest, LoopRestartsAndPingPongReturnsNeitherEverEnds) {
    GameObject* other = w.Create("other");
    other->AddComponent<TweenReceiver>();
    Tween::MoveTo(obj, {10, 0, 0},
                  {.time = 1.0f, .ease = EaseType::linear, .loop = LoopType::loop, .onComplete = {"Done"}});
    Tween::MoveTo(other, {10, 0, 0}, {.time = 1.0f, .ease = EaseType::linear, .loop = LoopType::pingPong});
    w.Advance(1.0);
    // At the exact end of a cycle the loop shows its end value; the jump back to the start comes
    // with the next frame.
    EXPECT_EQ(Position().x, 10.0f);
    EXPECT_EQ(other->GetTransform().Position().x, 10.0f);
    w.Advance(0.5);
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(other->GetTransform().Position().x, 5.0f, 1e-3f);
    w.Advance(0.25);
    EXPECT_NEAR(Position().x, 7.5f, 1e-3f) << "forward again";
    EXPECT_NEAR(other->GetTransform().Position().x, 2.5f, 1e-3f) << "on the way back";
    w.Advance(0.25);
    EXPECT_EQ(other->GetTransform().Position().x, 0.0f);
    w.Advance(10.0);
    EXPECT_EQ(Tween::Count(obj), 1);
    EXPECT_EQ(Tween::Count(other), 1);
    // The advances add up to 1 + 0.5 + 0.25 + 0.25 + 10 = 12 seconds, which is twelve cycles of
    // one second.
    EXPECT_EQ(receiver->calls.size(), 12u) << "on-complete at the end of every cycle";
}

// Starting a tween ends a running one that drives the same property of the same object. MoveTo,
// MoveFrom and MovePath all count as position. A start identical in target, time, ease and
// callback is dropped instead, and the running tween's id is returned. Value tweens drive no
// shared property and never conflict.
TEST_F(TweenServiceTest, ConflictRule) {
    GameObject* second = w.Create("second");
    using Start = std::function<TweenId(GameObject*)>;
    auto move = [](glm::vec3 to, TweenArgs args = {.time = 1.0f, .onComplete = {"Done"}}) {
        return Start([=](GameObject* o) { return Tween::MoveTo(o, to, args); });
    };
    struct Case {
        const char* name;
        Start first;
        Start then;
        // Both flags are read right after the second start, before another frame runs, so the old
        // tween has to end at once.
        bool firstRuns;
        bool thenRuns;
        bool sameId;
        // "Done" calls in the end: the ended tween's on-complete must never be among them.
        int doneCalls;
    };
    // The cases share one object and run in order, so each begins where the last one left it. Done
    // counts follow from who carries the callback: in the first case the replaced move stays
    // silent and the new one reports once, while a second tween without "Done" leaves zero.
    const Case cases[] = {
        {"move then move elsewhere", move({1, 0, 0}), move({2, 0, 0}), false, true, false, 1},
        {"identical move", move({1, 0, 0}), move({1, 0, 0}), true, true, true, 1},
        {"same move, other time", move({1, 0, 0}), move({1, 0, 0}, {.time = 2.0f, .onComplete = {"Done"}}), false, true,
         false, 1},
        {"same move, other ease", move({1, 0, 0}),
         move({1, 0, 0}, {.time = 1.0f, .ease = EaseType::spring, .onComplete = {"Done"}}), false, true, false, 1},
        {"same move, other callback", move({1, 0, 0}), move({1, 0, 0}, {.time = 1.0f, .onComplete = {"Started"}}),
         false, true, false, 0},
        {"same move, other parameter", move({1, 0, 0}),
         move({1, 0, 0}, {.time = 1.0f, .onComplete = {"Done", nullptr, 3}}), false, true, false, 1},
        {"same move, callback target named explicitly", move({1, 0, 0}), Start([](GameObject* o) {
             // A callback without a target goes to the tweened object, so naming that object
             // spells out the same callback and the start counts as a duplicate.
             return Tween::MoveTo(o, {1, 0, 0}, {.time = 1.0f, .onComplete = {"Done", o}});
         }),
         true, true, true, 1},
        {"move then move from", move({1, 0, 0}), Start([](GameObject* o) {
             // MoveFrom jumps to its start at once, yet the position check below still holds
             // because earlier cases have left the object at (1, 0, 0). Moving this case up or
             // changing the point would break that check.
             return Tween::MoveFrom(o, {1, 0, 0});
         }),
         false, true, false, 0},
        {"move then path", move({1, 0, 0}), Start([](GameObject* o) {
             const glm::vec3 points[] = {{1, 0, 0}, {2, 0, 0}};
             return Tween::MovePath(o, points, 1.0f);
         }),
         false, true, false, 0},
        {"move then scale", move({1, 0, 0}), Start([](GameObject* o) {
             // Scale and position are separate properties, so both run on; the single "Done" is
             // the move's.
             return Tween::ScaleTo(o, {2, 2, 2});
         }),
         true, true, false, 1},
        {"scale then other scale", Start([](GameObject* o) {
             return Tween::ScaleTo(o, {2, 2, 2});
         }),
         Start([](GameObject* o) {
             return Tween::ScaleTo(o, {3, 3, 3});
         }),
         false, true, false, 0},
        {"rotate then other rotate", Start([](GameObject* o) {
             return Tween::RotateTo(o, {0, 0, 90});
         }),
         Start([](GameObject* o) {
             return Tween::RotateTo(o, {0, 0, 45});
         }),
         false, true, false, 0},
        {"identical values never end each other", Start([](GameObject* o) { return Tween::ValueTo(o, 0, 1); }),
         Start([](GameObject* o) { return Tween::ValueTo(o, 0, 1); }), true, true, false, 0},
        {"move on another object", move({1, 0, 0}), Start([second](GameObject*) {
             return Tween::MoveTo(second, {2, 0, 0});
         }),
         true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away tweens of the previous case, which would otherwise conflict with this one or
        // add to its calls.
        Tween::StopAll(obj);
        Tween::StopAll(second);
        receiver->calls.clear();
        const TweenId first = c.first(obj);
        // A few frames put the first tween under way, so that the second start meets a running
        // tween.
        w.Step(3);
        const glm::vec3 before = Position();
        const TweenId then = c.then(obj);
        EXPECT_EQ(Tween::IsRunning(first), c.firstRuns);
        EXPECT_EQ(Tween::IsRunning(then), c.thenRuns);
        EXPECT_EQ(first == then, c.sameId);
        if (!c.firstRuns) {
            EXPECT_EQ(Position(), before) << "an ended tween stops where it stands";
        }
        // Longer than the slowest case, the move of two seconds, so whatever still runs has had
        // time to report.
        w.Advance(3.0);
        EXPECT_EQ(std::count(receiver->calls.begin(), receiver->calls.end(), "Done"), c.doneCalls);
    }
}

TEST_F(TweenServiceTest, StopAllEndsEveryTweenOfTheObjectWithoutCallbacks) {
    Tween::MoveTo(obj, {5, 0, 0}, {.onComplete = {"Done"}});
    Tween::ScaleTo(obj, {2, 2, 2}, {.onComplete = {"Done"}});
    Tween::ValueTo(obj, 0, 1, {.onUpdate = {"OnValue"}, .onComplete = {"Done"}});
    // Still waiting out its delay when StopAll comes, and has to be ended like the running ones.
    Tween::ValueTo(obj, 0, 1, {.delay = 1.0f, .onComplete = {"Done"}});
    EXPECT_EQ(Tween::Count(obj), 4);
    w.Step(10);
    const glm::vec3 at = Position();
    const std::size_t values = receiver->values.size();
    Tween::StopAll(obj);
    EXPECT_EQ(Tween::Count(obj), 0);
    w.Advance(3.0);
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(receiver->values.size(), values);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(TweenServiceTest, ADestroyedObjectsTweensEndWithoutCallbacksAndAGoneTargetIsSilent) {
    GameObject* listener = w.Create("listener");
    auto* heard = listener->AddComponent<TweenReceiver>();
    GameObject* doomed = w.Create("doomed");
    // Both callbacks go to an object that stays alive, so a call made after the tweened object is
    // destroyed would be heard.
    Tween::MoveTo(doomed, {5, 0, 0}, {.onUpdate = {"Done", listener}, .onComplete = {"Done", listener}});
    w.Step(2);
    // Drops the on-update calls of the first two frames; from here on a single call is a failure,
    // including during the frame that follows Destroy.
    heard->calls.clear();
    Destroy(doomed);
    w.Step();
    w.Advance(2.0);
    EXPECT_TRUE(heard->calls.empty());
    EXPECT_EQ(service->RunningCount(), 0);

    // The other way round: the callback target goes, the tween runs on to its end.
    Tween::MoveTo(obj, {5, 0, 0}, {.onComplete = {"Done", listener}});
    Destroy(listener);
    w.Advance(1.5);
    EXPECT_EQ(Position(), glm::vec3(5, 0, 0));
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(TweenServiceTest, TimeScaleZeroStandsTweensStill) {
    Tween::MoveTo(obj, {10, 0, 0}, kLinearSecond);
    Tween::ValueTo(obj, 0, 1, {.time = 1.0f, .onUpdate = {"OnValue"}});
    w.Advance(0.5);
    const std::size_t values = receiver->values.size();
    Time::SetTimeScale(0.0f);
    w.Advance(2.0);
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
    // A tween standing still makes no on-update calls either, instead of repeating the same value
    // each frame.
    EXPECT_EQ(receiver->values.size(), values);
    Time::SetTimeScale(2.0f);
    // At double speed 0.25 seconds count as 0.5, just what the one-second tween has left.
    w.Advance(0.25);
    EXPECT_EQ(Position().x, 10.0f);
    // The scale is set through a static call and not on the fixture, so the test puts it back
    // itself.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenServiceTest, RealTimeTweensRunWhileTheGameIsPausedAndAtTheirOwnPaceWhenItIsFast) {
    Time::SetTimeScale(0.0f);
    Tween::MoveTo(obj, {10, 0, 0}, {.time = 1.0f, .ease = EaseType::linear, .realTime = true});
    w.Advance(0.5);
    // The move covers 10 units a second, about 0.17 a frame, so the tolerance of 0.2 leaves room
    // for one frame of difference.
    EXPECT_NEAR(Position().x, 5.0f, 0.2f);
    Time::SetTimeScale(4.0f);
    w.Advance(0.25);
    // Only the 0.25 real seconds count. Scaled by 4 they would be a whole second and the move
    // would be over.
    EXPECT_NEAR(Position().x, 7.5f, 0.2f);
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenServiceTest, CallbacksMayStartAndStopTweens) {
    // A chain of steps, each started by the previous one's on-complete.
    receiver->stops = {{1, 1, 0}, {0, 1, 0}};
    Tween::MoveTo(obj, {1, 0, 0}, {.time = 0.5f, .ease = EaseType::linear, .onComplete = {"Next"}});
    // Two moves of 0.5 seconds fit into one second exactly, so a move started in on-complete must
    // not lose a frame.
    w.Advance(1.0);
    EXPECT_EQ(Position(), glm::vec3(1, 1, 0));
    // This is the third move, started by the second completion; when it ends, Next finds no stops
    // left and the chain is over.
    EXPECT_EQ(Tween::Count(obj), 1);
    w.Advance(0.5);
    EXPECT_EQ(Position(), glm::vec3(0, 1, 0));
    EXPECT_THAT(receiver->calls, ElementsAre("Next", "Next", "Next"));

    // An on-complete starting the very tween that just finished: not dropped as a duplicate of itself.
    receiver->calls.clear();
    receiver->chainLeft = 4;
    Tween::MoveTo(obj, {1, 0, 0}, {.time = 0.5f, .ease = EaseType::linear, .onComplete = {"Again"}});
    // The four moves take 2 seconds; the rest shows that no fifth one follows.
    w.Advance(2.5);
    EXPECT_EQ(receiver->calls.size(), 4u);
    EXPECT_EQ(Tween::Count(obj), 0);

    // On-update stopping every tween of its own object, this one included.
    Tween::MoveTo(obj, {1, 0, 0}, {.onUpdate = {"StopMe"}, .onComplete = {"Done"}});
    // Stopped by the other tween's on-update, so neither of the two gets to call "Done".
    Tween::ScaleTo(obj, {2, 2, 2}, {.onComplete = {"Done"}});
    w.Advance(2.0);
    EXPECT_EQ(Tween::Count(obj), 0);
    EXPECT_THAT(receiver->calls, ::testing::Not(::testing::Contains("Done")));
}

TEST_F(TweenServiceTest, SixtyFramesOfASixtiethEndAOneSecondTween) {
    // Started between frames: it moves from the next frame on.
    Tween::MoveTo(obj, {1, 0, 0}, kLinearSecond);
    // After 59 frames the tween has to be short of the target and on the 60th exactly on it, so
    // adding up sixtieths must not end it a frame early or late.
    w.Step(59);
    EXPECT_LT(Position().x, 1.0f);
    w.Step();
    EXPECT_EQ(Position().x, 1.0f);

    // Started inside a frame (a scheduled call, before Animate): that frame shows the start value.
    obj->GetTransform().SetPosition({0, 0, 0});
    receiver->Invoke("StartMove", 0.0f);
    w.Step();
    EXPECT_EQ(Position().x, 0.0f);
    // The frame that started the tween does not count towards its time: 1 + 59 frames leave it at
    // 59/60, and one more ends it.
    w.Step(59);
    EXPECT_LT(Position().x, 1.0f);
    w.Step();
    EXPECT_EQ(Position().x, 1.0f);
}

TEST_F(TweenServiceTest, CallbackArgumentsAndMisfitsAndExceptions) {
    // A second receiver on the same object, to show that a callback by name goes to each component
    // having the method.
    auto* second = obj->AddComponent<TweenReceiver>();
    Tween::ValueTo(obj, 2, 4, {.time = 0.5f, .onUpdate = {"OnValue"}, .onComplete = {"DoneWith", nullptr, 7}});
    // Throws in both receivers. Each throw is logged by itself, giving two errors, and the other
    // tweens still finish.
    Tween::ScaleTo(obj, {2, 2, 2}, {.time = 0.5f, .onComplete = {"Boom"}});
    Tween::MoveTo(obj, {1, 0, 0}, {.time = 0.5f, .onComplete = {"NoSuchMethod"}});
    w.Advance(1.0);
    for (TweenReceiver* r : {receiver, second}) {
        EXPECT_THAT(r->calls, ElementsAre("DoneWith(7)")) << "every component with the method is called";
        EXPECT_EQ(r->values.back(), 4.0f);
    }
    EXPECT_EQ(w.CountLog("ERROR: TweenReceiver.Boom on 'obj' stopped: boom"), 2);
    EXPECT_EQ(w.Errors().size(), 2u) << "a method nobody has is no error";
}

TEST_F(TweenServiceTest, PathRunsThroughEveryPointAtTheGivenSpeed) {
    // Straight and evenly spaced: the curve is the line, so the duration is exact.
    const glm::vec3 line[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const TweenId straight = Tween::MovePath(obj, line, 2.0f, {.ease = EaseType::linear});
    // The way from the object's position to the first point counts too: 3 units at speed 2 take
    // 1.5 seconds.
    EXPECT_NEAR(Tween::Duration(straight), 1.5f, 1e-4f);
    w.Advance(0.75);
    EXPECT_NEAR(Position().x, 1.5f, 1e-3f);
    w.Advance(0.75);
    EXPECT_EQ(Position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(Tween::Duration(straight), 0.0f) << "gone";

    // A bent path starting on its first point: each stretch takes the same time, the curve passes each point.
    const glm::vec3 bent[] = {{3, 0, 0}, {3, 4, 0}, {0, 4, 0}, {0, 8, 0}};
    TweenPath path;
    path.Build(Position(), bent);
    // The path starts from the current position, which equals the first point here and is not
    // counted twice.
    EXPECT_EQ(path.PointCount(), 4);
    // The straight stretches add up to 4 + 3 + 4 = 11. A curve through the same points is longer,
    // but should not swing out by more than a fifth.
    EXPECT_GT(path.Length(), 11.0f);
    EXPECT_LT(path.Length(), 11.0f * 1.2f);
    const TweenId id = Tween::MovePath(obj, bent, 4.0f, {.ease = EaseType::linear, .onUpdate = {"Started"}});
    const float duration = Tween::Duration(id);
    EXPECT_NEAR(duration, path.Length() / 4.0f, 1e-5f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at = path.At(static_cast<float>(i) / 3.0f);
        EXPECT_NEAR(glm::length(at - bent[i]), 0.0f, 1e-5f) << "point " << i;
    }
    w.Advance(duration / 2.0f);
    // Half the duration need not be a whole number of frames, so the position may be off by one
    // frame of travel at speed 4.
    EXPECT_NEAR(glm::length(Position() - path.At(0.5f)), 0.0f, 4.0f / 60.0f + 1e-3f);
    // The extra 0.05 seconds, three frames, make up for that rounding so the path is sure to have
    // ended.
    w.Advance(duration / 2.0f + 0.05f);
    EXPECT_EQ(Position(), glm::vec3(0, 8, 0));
    EXPECT_GT(receiver->calls.size(), 30u) << "on-update every frame";
}

TEST_F(TweenServiceTest, MisuseIsLoggedOnceAndStartsNothing) {
    EXPECT_FALSE(Tween::MoveTo(nullptr, {1, 0, 0}));
    // The same misuse again: together with the empty path and the unknown curve it may leave at
    // most three errors, so the repeat must not log another.
    EXPECT_FALSE(Tween::MoveTo(nullptr, {1, 0, 0}));
    EXPECT_FALSE(Tween::MovePath(obj, {}, 1.0f));
    Tween::MoveTo(obj, {1, 0, 0}, {.time = 1.0f, .ease = static_cast<EaseType>(99)});
    w.Advance(0.5);
    EXPECT_NEAR(Position().x, 0.5f, 1e-3f) << "an unknown curve runs linear";
    EXPECT_LE(w.Errors().size(), 3u);
    EXPECT_EQ(Tween::Count(nullptr), 0);
}

} // namespace
} // namespace sudsy::test
