/*
 * Queues pointer and key events on an InputState, steps it with BeginFrame and reads what that
 * frame reports. Queued events show only after a BeginFrame, so the cases queue, step and then
 * read. Press and release flags last one frame, while held state and positions carry over to the
 * next. A second press of the same pointer or key in one frame is left in the queue for the
 * following one.
 */
#include <gtest/gtest.h>

#include "platform/input/input_state.h"

namespace sudsy {
namespace {

// With this step the smoothed axis moves 0.05 a frame, which the axis figures below rely on.
constexpr float kFrame = 1.0f / 60.0f;

PointerInput Down(glm::vec2 at, int id = kMousePointer) {
    return {PointerAction::Down, at, id};
}
PointerInput Move(glm::vec2 at, int id = kMousePointer) {
    return {PointerAction::Move, at, id};
}
PointerInput Up(glm::vec2 at, int id = kMousePointer) {
    return {PointerAction::Up, at, id};
}

TEST(InputStateTest, PressAndReleaseReadForOneFrameEach) {
    InputState input;
    input.Queue(Down({10, 20}));
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PressPosition(), glm::vec2(10, 20));

    input.Queue(Move({30, 20}));
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerDelta(), glm::vec2(20, 0));

    input.Queue(Up({40, 25}));
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.ReleasePosition(), glm::vec2(40, 25));

    // A frame with nothing queued must still clear the release flag of the frame before.
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.PointerReleasedThisFrame());
}

TEST(InputStateTest, TwoTapsInOneFrameAreSpreadOverTwoFrames) {
    InputState input;
    input.Queue(Down({1, 1}));
    input.Queue(Up({1, 1}));
    input.Queue(Down({5, 5}));
    input.Queue(Up({5, 5}));
    // This frame takes the first Down and Up only. The second Down would be a second press in the
    // same frame, so it waits, and its Up waits behind it.
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.ReleasePosition(), glm::vec2(1, 1));
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PressPosition(), glm::vec2(5, 5));
}

TEST(InputStateTest, ASecondFingerNeverTakesOverThePrimaryPointer) {
    InputState input;
    input.Queue(Down({100, 100}, 0));
    input.Queue(Down({500, 500}, 1));
    input.Queue(Move({600, 600}, 1));
    input.Queue(Move({110, 100}, 0));
    // All four events fit in one frame because finger 1 presses nothing while finger 0 is primary.
    // The position is therefore 110, not the 600 of the other finger.
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.PrimaryPointerId(), 0);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 100));

    // The second finger lifting is not the primary pointer's release; the mouse hovering is ignored too.
    input.Queue(Up({600, 600}, 1));
    input.Queue(Move({700, 700}));
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 100));

    input.Queue(Up({120, 100}, 0));
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.ReleasePosition(), glm::vec2(120, 100));
}

TEST(InputStateTest, PrimaryPointerUpAtTheCurrentPosition) {
    InputState input;
    input.Queue(Down({10, 10}, 3));
    input.Queue(Move({50, 60}, 3));
    // kPrimaryPointer stands for whichever finger is down, here 3. The trailing false keeps the
    // empty position from being used, so the release lands on the last move, (50, 60), and not on
    // (0, 0).
    input.Queue(PointerInput{PointerAction::Up, {}, kPrimaryPointer, false});
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.ReleasePosition(), glm::vec2(50, 60));
}

TEST(InputStateTest, KeysGoDownAndUpOncePerFrame) {
    InputState input;
    input.Queue(KeyInput{Key::Escape, true});
    input.Queue(KeyInput{Key::Escape, true}); // repeat while held
    input.Queue(KeyInput{Key::Space, true});
    input.Queue(KeyInput{Key::Space, false});
    input.Queue(KeyInput{Key::Space, true}); // a second press waits for the next frame
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.KeyDown(Key::Escape));
    EXPECT_TRUE(input.KeyHeld(Key::Escape));
    EXPECT_TRUE(input.KeyDown(Key::Space));
    // Down and up are both true for a key tapped within the frame, while held gives the state
    // after the last event taken.
    EXPECT_TRUE(input.KeyUp(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));

    // Nothing new is queued here: the Space press left over from the first frame arrives now.
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    EXPECT_TRUE(input.KeyHeld(Key::Escape));
    EXPECT_TRUE(input.KeyDown(Key::Space));

    // Escape and Space are both held at this point, and each reports its release as if its own key
    // event had come.
    input.Queue(ReleaseAllInput{});
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.KeyUp(Key::Escape));
    EXPECT_TRUE(input.KeyUp(Key::Space));
}

TEST(InputStateTest, HorizontalAxis) {
    struct Case {
        const char* name;
        std::vector<Key> held;
        int frames;
        float raw;
        float smoothed;
    };
    // The smoothed value moves towards the raw one by 3 a second: 10 frames give 10 / 60 * 3 =
    // 0.5, and 60 frames would give 3 but stop at 1.
    const Case cases[] = {
        {"nothing", {}, 10, 0.0f, 0.0f},
        {"right a sixth of a second", {Key::RightArrow}, 10, 1.0f, 0.5f},
        {"D a second", {Key::D}, 60, 1.0f, 1.0f},
        {"A", {Key::A}, 10, -1.0f, -0.5f},
        {"left and right cancel", {Key::LeftArrow, Key::D}, 10, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        for (Key key : c.held) {
            input.Queue(KeyInput{key, true});
        }
        for (int i = 0; i < c.frames; ++i) {
            input.BeginFrame(kFrame);
        }
        EXPECT_EQ(input.AxisRaw("Horizontal"), c.raw);
        EXPECT_NEAR(input.Axis("Horizontal"), c.smoothed, 1e-4f);
        EXPECT_EQ(input.Axis("Vertical"), 0.0f);
    }
}

TEST(InputStateTest, AxisFallsBackAndSnapsOnReversal) {
    InputState input;
    input.Queue(KeyInput{Key::RightArrow, true});
    for (int i = 0; i < 60; ++i) {
        input.BeginFrame(kFrame);
    }
    // The axis has reached 1 by now; ten frames without a key take 0.5 off it again.
    input.Queue(KeyInput{Key::RightArrow, false});
    for (int i = 0; i < 10; ++i) {
        input.BeginFrame(kFrame);
    }
    EXPECT_NEAR(input.Axis("Horizontal"), 0.5f, 1e-4f);
    input.Queue(KeyInput{Key::LeftArrow, true});
    // One frame from 0 gives -0.05; without the snap it would be 0.5 - 0.05 = 0.45.
    input.BeginFrame(kFrame);
    // Reversing starts from 0, not from +0.5.
    EXPECT_NEAR(input.Axis("Horizontal"), -0.05f, 1e-4f);
}

} // namespace
} // namespace sudsy
