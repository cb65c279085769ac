/*
 * Checks which records vibration calls leave on the device, first with the setting untouched and
 * then for each stored state of it. Both tests construct a fresh TestWorld before they vibrate,
 * and they compare the whole recorded list, so an extra, missing or swapped entry fails them.
 */
#include "core/vibration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/vibrator.h"
#include "platform/prefs/prefs.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

using ::testing::ElementsAre;

TEST(VibrationTest, RequestsReachTheDeviceInOrder) {
    test::TestWorld w;
    Vibration::Vibrate(10000);
    Vibration::Cancel();
    Vibration::Vibrate(40);
    EXPECT_THAT(Vibrator::Recorded(), ElementsAre(VibrationRecord{VibrationRequest::Vibrate, 10000},
                                                  VibrationRecord{VibrationRequest::Cancel, 0},
                                                  VibrationRecord{VibrationRequest::Vibrate, 40}));
}

// The vibration setting of the settings panel switches vibration off everywhere: only cancelling still goes through.
TEST(VibrationTest, TheVibrateSettingTurnsVibrationOff) {
    struct Case {
        int stored; // -1: absent
        bool vibrates;
    };
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stored);
        test::TestWorld w;
        // With -1 the key is never written, so that case covers the default: an absent setting
        // vibrates just as a stored 1 does.
        if (c.stored >= 0) {
            Prefs::SetInt("Vibrate", c.stored);
        }
        Vibration::Vibrate(10000);
        Vibration::Cancel();
        std::vector<VibrationRecord> expected;
        if (c.vibrates) {
            expected.push_back({VibrationRequest::Vibrate, 10000});
        }
        // Expected in all three cases; for a stored 0 it is the only record.
        expected.push_back({VibrationRequest::Cancel, 0});
        EXPECT_EQ(Vibrator::Recorded(), expected);
    }
}

} // namespace
} // namespace sudsy
