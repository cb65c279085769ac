/*
 * Each test builds a small scene from JSON, drives one behaviour by injected pointer events or
 * direct calls, and reads the outcome from component fields, active flags and event listeners.
 * Time moves only when the test steps or advances the world, so effects that take frames are
 * checked after a step, while direct calls are checked at once. The path test also records when
 * each object goes inactive, to compare the whole run with a timetable.
 */
#include "behaviours/my_click_control.h"
#include "behaviours/path_anim_control.h"
#include "behaviours/pulsate.h"
#include "behaviours/swipe_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flow/flow_test_support.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace sudsy {
namespace {

using namespace flow_test;

TEST(SwipeControlTest, ADirectionCountsOnlyWhenTheOtherComponentIsSmall) {
    struct Case {
        glm::vec2 move;
        const char* fired;
    };
    // {90, 200} still counts as up, while {110, 173} reports nothing although it is about 205
    // long: length alone does not make a swipe. A full diagonal and a tap without movement report
    // nothing either.
    const Case cases[] = {{{0, 200}, "up"},  {{0, -200}, "down"},  {{-200, 0}, "left"}, {{200, 0}, "right"},
                          {{90, 200}, "up"}, {{-200, 90}, "left"}, {{200, 200}, ""},    {{-200, -200}, ""},
                          {{110, 173}, ""},  {{0, 0}, ""}};
    test::TestWorld w;
    ASSERT_TRUE(Load(
        w, Scene({Obj("Swipe",
                      {{"components",
                        {{{"type", "SwipeControl"}, {"Left", true}, {"Right", true}, {"Up", true}, {"Down", true}}}}})},
                 false)));
    SwipeControl& swipe = *Find(w, "Swipe")->GetComponent<SwipeControl>();
    std::string fired;
    const std::pair<Event*, const char*> events[] = {
        {&swipe.SwipeUp, "up"}, {&swipe.SwipeDown, "down"}, {&swipe.SwipeLeft, "left"}, {&swipe.SwipeRight, "right"}};
    for (const auto& [event, name] : events) {
        // Names are appended rather than assigned, so a swipe that fired twice or in two
        // directions would read "upup" or "upleft" and fail. The init capture is there because
        // C++17 lambdas cannot capture a structured binding by name.
        event->AddListener([&fired, name = name](const Value&) { fired += name; });
    }
    const glm::vec2 press{640, 360};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.move.x) + ", " + std::to_string(c.move.y));
        fired.clear();
        // Press, move and release each get a step of their own, so the component meets them in
        // separate frames as it would with a real finger.
        Input::InjectPointerDown(press);
        w.Step();
        Input::InjectPointerMove(press + c.move);
        w.Step();
        Input::InjectPointerUp(press + c.move);
        w.Step();
        EXPECT_EQ(fired, c.fired);
    }

    // The same 200 units upwards gave "up" in the first case; with only the flag changed, the
    // silence can be put down to the flag.
    swipe.Up = false;
    fired.clear();
    Input::InjectPointerDown(press);
    w.Step();
    Input::InjectPointerUp(press + glm::vec2(0, 200));
    w.Step();
    EXPECT_EQ(fired, "") << "a direction whose flag is off is not reported";
}

TEST(PathAnimControlTest, HidesEachPointOneShareOfThePathAfterTheFirstTenthOfASecond) {
    test::TestWorld w;
    std::vector<Json> objects;
    // The points lie at x = 1 to 5. The mover is given no position, and the later check that its x
    // equals the elapsed time relies on it starting at x = 0.
    for (int i = 0; i < 5; ++i) {
        objects.push_back(Obj("p" + std::to_string(i), {{"position", {i + 1, 0, 0}}}));
    }
    objects.push_back(Obj("line", {{"active", false}, {"components", {{{"type", "Image"}}}}}));
    objects.push_back(Obj("mover", {{"components",
                                     {{{"type", "PathAnimControl"},
                                       {"animSpeed", 1.0f},
                                       {"lineStartFill", 0.2f},
                                       {"lineEndFill", 0.9f},
                                       {"line", RefTo("line")},
                                       {"poses", Refs(Ids("p", 5))}}}}}));
    ASSERT_TRUE(Load(w, Scene(objects)));
    w.Step();
    PathAnimControl& path = *Find(w, "mover")->GetComponent<PathAnimControl>();
    int completed = 0;
    path.Oncomplete.AddListener([&](const Value&) { ++completed; });

    // Straight through five points one unit apart: 5 units at 1 unit per second.
    const double start = Time::TimeSinceStart();
    path.StartAnimation();
    constexpr double dt = 0.005;
    // -1 means "not seen yet". Only the first frame in which a point is inactive is recorded, and
    // a point that never hides keeps the -1.
    std::vector<double> hidden(5, -1.0);
    double ended = -1.0;
    while (Time::TimeSinceStart() - start < 6.0) {
        w.Step(1, dt);
        const double t = Time::TimeSinceStart() - start;
        if (t > 1.5 && t < 1.5 + dt) {
            path.StartAnimation();  // a second tap on the way changes nothing
        }
        for (int i = 0; i < 5; ++i) {
            if (hidden[static_cast<std::size_t>(i)] < 0 && !Find(w, "p" + std::to_string(i))->ActiveSelf()) {
                hidden[static_cast<std::size_t>(i)] = t;
            }
        }
        if (ended < 0 && !Find(w, "mover")->ActiveSelf()) {
            ended = t;
        }
        // Both ends are left out: the fill has barely begun before 0.2 s, and at 5 s the mover
        // goes inactive and the line jumps to full. In between, at t = 2.6 for example, x should
        // be 2.6 and the fill 0.2 + 0.7 * 2.5 / 5 = 0.55.
        if (t > 0.2 && t < 4.9) {
            EXPECT_NEAR(Find(w, "mover")->GetTransform().Position().x, t, 0.02) << "at " << t << " s";
            // The fill starts with the first time check, 0.1 s in, and runs as long as the path.
            EXPECT_NEAR(Find(w, "line")->GetComponent<Image>()->fillAmount, 0.2 + 0.7 * (t - 0.1) / 5.0, 0.01)
                << "at " << t << " s";
        }
    }
    // The mover has been deactivated, not destroyed, so `path` can still be read here.
    EXPECT_NEAR(path.timeTravel, 1.0f, 0.01f);
    // Each hide is scheduled from the one before, so up to a frame of lateness adds up per point.
    for (int i = 0; i < 4; ++i) {
        // The first hide is due at 0.1 s plus one fifth of the 5 s path, which is 1.1 s, and the
        // others follow a second apart. The tolerance grows from 15 ms for point 0 to 30 ms for
        // point 3.
        EXPECT_NEAR(hidden[static_cast<std::size_t>(i)], 1.1 + i, dt * (i + 3)) << "point " << i;
    }
    // By the same timetable this hide would be due at 5.1 s, after the path has ended at 5.0 s.
    EXPECT_LT(hidden[4], 0) << "the end of the path cancels the last hide";
    EXPECT_NEAR(ended, 5.0, 0.02);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(path.pathCount, 0);
    EXPECT_EQ(Find(w, "line")->GetComponent<Image>()->fillAmount, 1.0f) << "the line is full at the end";
    EXPECT_FALSE(w.HasLog("stopped")) << "a step ended on an error";
}

TEST(MyClickControlTest, CompletesOnTheThirdAcceptedClickAndIgnoresMore) {
    test::TestWorld w;
    const Json sprites = {"art/char_mouth_closed.svg", "art/char_mouth_half.svg", "art/char_mouth_open.svg"};
    ASSERT_TRUE(Load(w, Scene({Obj("arrow", {{"active", false}}), Obj("done", {{"active", false}}),
                               Obj("tap", {{"position", {3, 1, 0}},
                                           {"components",
                                            {{{"type", "Image"}},
                                             {{"type", "MyClickControl"},
                                              {"arrow", RefTo("arrow")},
                                              {"doneBtn", RefTo("done")},
                                              {"sprs", sprites}}}}})})));
    // The sound facade finds its player 0.3 s after it starts.
    w.Advance(0.35);
    // Cleared after the wait, so that Plays() below counts only the sounds of the clicks.
    AudioRecorder::Clear();
    GameObject& tap = *Find(w, "tap");
    MyClickControl& click = *tap.GetComponent<MyClickControl>();
    Image& image = *tap.GetComponent<Image>();
    int completed = 0;
    click.OnComplete.AddListener([&](const Value&) { ++completed; });
    EXPECT_FALSE(Touchable(tap));

    click.MyClick();
    EXPECT_EQ(image.sprite, nullptr) << "clicks wait for StartClick";
    click.StartClick();
    EXPECT_TRUE(Find(w, "arrow")->ActiveSelf());
    // The arrow was authored without a position; StartClick puts it where the tap object stands.
    EXPECT_EQ(Find(w, "arrow")->GetTransform().Position(), glm::vec3(3, 1, 0));
    EXPECT_TRUE(Touchable(tap));
    // Clicks one to three show sprites 0, 1 and 2 and play one sound each; the third also
    // completes. The fourth must leave everything as it was: sprite 2, three sounds, one
    // completion.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        click.MyClick();
        EXPECT_EQ(image.sprite, click.sprs[static_cast<std::size_t>(std::min(i, 2))]);
        EXPECT_EQ(completed, i < 2 ? 0 : 1);
        EXPECT_EQ(Plays("dropSrc"), std::min(i + 1, 3));
    }
    EXPECT_TRUE(Find(w, "done")->ActiveSelf());
    EXPECT_FALSE(Find(w, "arrow")->ActiveSelf());
    EXPECT_FALSE(click.isClickable);
    // The counter is back at zero although three clicks were accepted, so it cannot be used
    // afterwards to tell that the control has completed.
    EXPECT_EQ(click.count, 0);
    EXPECT_FALSE(Touchable(tap));
}

TEST(PulsateTest, PulsesUnlessItsCanvasGroupIsNotInteractable) {
    for (bool interactable : {true, false}) {
        SCOPED_TRACE(interactable ? "interactable" : "not interactable");
        test::TestWorld w;
        ASSERT_TRUE(Load(w, Scene({Obj("pulse", {{"scale", {2, 2, 2}},
                                                 {"components",
                                                  {{{"type", "CanvasGroup"}, {"interactable", interactable}},
                                                   {{"type", "Pulsate"}, {"startScale", {1, 1, 1}}}}}})},
                                  false)));
        w.Advance(0.3);
        GameObject& pulse = *Find(w, "pulse");
        // The scale follows the real-time clock, so the clock is read with no step in between;
        // another frame would move the expected value. It swings between 0.9 and 1.1 around
        // startScale, whereas a pulse that is not interactable keeps its authored 2.
        const float u = static_cast<float>(Time::RealTimeSinceStart());
        const glm::vec3 expected = interactable ? glm::vec3(1.0f + 0.1f * std::cos(4.0f * u)) : glm::vec3(2.0f);
        EXPECT_NEAR(pulse.GetTransform().LocalScale().x, expected.x, 1e-4f);
        EXPECT_EQ(pulse.GetComponent<Pulsate>()->isEnabled, interactable);
        pulse.GetComponent<Pulsate>()->StopPulsate();
        w.Step();
        // Stopping sets startScale in both cases, even where no pulse ever ran and the scale was
        // still 2.
        EXPECT_EQ(pulse.GetTransform().LocalScale(), glm::vec3(1.0f));
    }
}

} // namespace
} // namespace sudsy
