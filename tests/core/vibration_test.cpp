#include "core/vibration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/vibrator.h"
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

} // namespace
} // namespace sudsy
