/*
 * Tests work that is put off to later: calls by name after a delay, and coroutines that wait for
 * seconds, for the next frame or for the end of one. A waiter component notes each step in its own
 * journal while the tests advance the simulated clock. They also cover what ends such work, namely
 * cancelling, deactivation, destruction and a scene change, and count what is left in the engine
 * to see that nothing lingers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reflect/type_registry.h"
#include "platform/scene/instantiate.h"
#include "platform/time/time.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;

class Waiter : public Component {
public:
    Routine Scaled(float seconds) {
        co_await WaitForSeconds{seconds};
        Note("scaled");
    }
    Routine Real(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Note("real");
    }
    Routine Frames() {
        // Runs during the start call itself, as a routine proceeds at once to its first wait.
        Note("f0");
        co_await WaitForNextFrame{};
        Note("f1");
        co_await WaitForEndOfFrame{};
        Note("end");
        // Waiting for another routine holds this one back until the inner one has run to its end.
        co_await Scaled(0.1f);
        Note("after child");
    }
    Routine Forever() {
        for (;;) {
            // Counts before the wait, so starting the routine already adds one tick without any
            // frame.
            ++ticks;
            co_await WaitForNextFrame{};
        }
    }
    // Writes to the shared journal as well, which lets a test compare the order of calls across
    // different components.
    void Tick() {
        Note("tick");
        Probe::Journal().push_back(GetGameObject().Name() + ".Tick");
    }
    void Note(const std::string& what) { journal.push_back(what); }
    // Gives both methods a name, which the calls and coroutines started by string need to find
    // them.
    static void describe(TypeInfo<Waiter>& t) { t.method("Tick", &Waiter::Tick).method("Forever", &Waiter::Forever); }

    std::vector<std::string> journal;
    int ticks = 0;
};

class DeferredWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a single test, so the type is added just the first time.
        if (!TypeRegistry::Global().Find("Waiter")) {
            TypeRegistry::Global().add<Waiter>("Waiter");
        }
        waiter = w.Create("w")->AddComponent<Waiter>();
    }
    TestWorld w;
    Waiter* waiter = nullptr;
};

TEST_F(DeferredWorkTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    waiter->Invoke("Tick", 0.5f);
    waiter->StartCoroutine(waiter->Scaled(0.5f));
    waiter->StartCoroutine(waiter->Real(0.5f));
    // Set after the work is scheduled, so the waits already under way must freeze as well.
    Time::SetTimeScale(0.0f);
    w.Advance(1.0);
    EXPECT_THAT(waiter->journal, ElementsAre("real"));
    EXPECT_TRUE(waiter->IsInvoking("Tick"));
    Time::SetTimeScale(1.0f);
    w.Advance(0.6);
    // Both scaled waits end at 0.5, and the delayed call is handled before the coroutine.
    EXPECT_THAT(waiter->journal, ElementsAre("real", "tick", "scaled"));
    EXPECT_FALSE(waiter->IsInvoking());
}

TEST_F(DeferredWorkTest, RoutineWaitsResumeInLaterFramesAndChildRoutinesRunToTheirEnd) {
    waiter->StartCoroutine(waiter->Frames());
    EXPECT_THAT(waiter->journal, ElementsAre("f0"));
    w.Step();
    // A single frame carries the routine through both waits, because the end of the frame that
    // resumed it is still to come.
    EXPECT_THAT(waiter->journal, ElementsAre("f0", "f1", "end"));
    w.Advance(0.2);
    EXPECT_THAT(waiter->journal, ElementsAre("f0", "f1", "end", "scaled", "after child"));
    EXPECT_EQ(w.engine().GetRoutines().Count(), 0u);
}

TEST_F(DeferredWorkTest, RepeatingCallsAndCancelling) {
    waiter->InvokeRepeating("Tick", 0.1f, 0.1f);
    // Calls fall due at 0.1, 0.2 and 0.3, and 0.35 stops halfway before the fourth.
    w.Advance(0.35);
    EXPECT_EQ(waiter->journal.size(), 3u);
    waiter->CancelInvoke("Tick");
    w.Advance(0.5);
    EXPECT_EQ(waiter->journal.size(), 3u);
    waiter->Invoke("NoSuchMethod", 0.1f);
    // An unknown name is reported right away and leaves nothing scheduled.
    EXPECT_TRUE(w.HasLog("Trying to Invoke method: Waiter.NoSuchMethod couldn't be called."));
    EXPECT_FALSE(waiter->IsInvoking());
}

TEST_F(DeferredWorkTest, DueCallsRunInDueOrderThenSchedulingOrder) {
    RegisterProbe();
    auto* other = w.Create("o")->AddComponent<Probe>();
    // Adding the probe logged its waking, which is not part of the order under test.
    Probe::Journal().clear();
    other->Invoke("Ping", 0.2f);
    waiter->Invoke("Tick", 0.1f);
    other->Invoke("Ping", 0.1f);
    w.Advance(0.25);
    // Tick and the second Ping are both due at 0.1 and keep their scheduling order. The Ping
    // scheduled first is due at 0.2 and comes last.
    EXPECT_THAT(Probe::Journal(), ElementsAre("o.Start", "w.Tick", "o.Ping", "o.Ping"));
}

TEST_F(DeferredWorkTest, RoutinesStopByNameOnDeactivationAndWithTheirComponent) {
    waiter->StartCoroutine("Forever");
    w.Step(3);
    // One tick from the start call and one from each of the three frames.
    EXPECT_EQ(waiter->ticks, 4);
    waiter->StopCoroutine("Forever");
    w.Step(2);
    EXPECT_EQ(waiter->ticks, 4);

    waiter->StartCoroutine("Forever");
    waiter->GetGameObject().SetActive(false);
    w.Step(2);
    // The fifth tick comes from the start call. Deactivation follows before any frame, so the two
    // steps add none.
    EXPECT_EQ(waiter->ticks, 5);
    EXPECT_EQ(w.engine().GetRoutines().Count(), 0u);

    waiter->GetGameObject().SetActive(true);
    waiter->StartCoroutine("Forever");
    waiter->InvokeRepeating("Tick", 0.0f, 0.1f);
    // Ends a running routine and a repeating call together; both counts must be zero once the
    // object is gone.
    Destroy(&waiter->GetGameObject());
    w.Step(2);
    EXPECT_EQ(w.engine().GetRoutines().Count(), 0u);
    EXPECT_EQ(w.engine().GetScheduler().Count(), 0u);
}

TEST_F(DeferredWorkTest, SurvivorsKeepTheirWorkAcrossASceneLoad) {
    auto* survivor = w.Create("keeper")->AddComponent<Waiter>();
    DontDestroyOnLoad(&survivor->GetGameObject());
    survivor->StartCoroutine("Forever");
    survivor->InvokeRepeating("Tick", 0.0f, 0.05f);
    waiter->StartCoroutine("Forever");
    // The scene load destroys the waiter, so its end is observed through a reference and not
    // through the plain pointer, which would dangle.
    Ref<Waiter> doomed(waiter);

    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [{"name": "fresh"}]})", "next"));
    // Taken after the load, so a higher count later proves that the routine went on in the new
    // scene.
    const int ticks = survivor->ticks;
    w.Advance(0.2);
    EXPECT_FALSE(doomed);
    EXPECT_GT(survivor->ticks, ticks);
    EXPECT_GE(survivor->journal.size(), 3u);
    // The one routine left is the survivor's; the waiter's went with its scene.
    EXPECT_EQ(w.engine().GetRoutines().Count(), 1u);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "next");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

TEST_F(DeferredWorkTest, ClockCountsScaledRealAndSceneTime) {
    w.Advance(1.0);
    Time::SetTimeScale(0.5f);
    w.Advance(1.0);
    // One second at full speed and one at half speed make 1.5, while real time counts both in
    // full.
    EXPECT_NEAR(Time::TimeSinceStart(), 1.5, 1e-6);
    EXPECT_NEAR(Time::RealTimeSinceStart(), 2.0, 1e-6);
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": []})"));
    w.Advance(1.0);
    // The scene clock restarts with the load but the time scale does not, so one more second
    // counts as 0.5.
    EXPECT_NEAR(Time::TimeSinceSceneLoad(), 0.5, 1e-6);
}

} // namespace
} // namespace sudsy::test
