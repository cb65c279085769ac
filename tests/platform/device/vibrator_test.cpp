/*
 * Sends cancel and vibrate requests of zero, short and long duration, and expects a single
 * "Vibration: " log line, no errors and no records.
 */
#include "platform/device/vibrator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sudsy {
namespace {

TEST(VibratorTest, WithoutARumbleDeviceRequestsDoNothingAndSaySoOnce) {
    test::TestWorld w;
    Vibrator::SetRecording(false);
    const bool debug = Log::DebugEnabled();
    Log::SetDebugEnabled(true);
    Vibrator::Close();

    Vibrator::Cancel();
    Vibrator::Vibrate(20);
    Vibrator::Vibrate(0);
    Vibrator::Vibrate(10000);
    Vibrator::Cancel();
    // Asked before the second Close, while the haptic subsystem is still as the requests left it.
    const bool hasDevice = SDL_WasInit(SDL_INIT_HAPTIC) != 0 && SDL_NumHaptics() > 0;
    Vibrator::Close();
    Log::SetDebugEnabled(debug);
    if (hasDevice) {
        GTEST_SKIP() << "this machine has a haptic device";
    }
    EXPECT_EQ(w.CountLog("Vibration: "), 1);
    EXPECT_TRUE(w.Errors().empty());
    EXPECT_TRUE(Vibrator::Recorded().empty());
}

} // namespace
} // namespace sudsy
