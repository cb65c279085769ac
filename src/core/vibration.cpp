#include "core/vibration.h"

#include "platform/device/vibrator.h"

namespace sudsy {

void Vibration::Vibrate(long milliseconds) {
    Vibrator::Vibrate(milliseconds);
}

void Vibration::Cancel() {
    Vibrator::Cancel();
}

} // namespace sudsy
