/*
 * Passes vibration requests to the device after checking the stored setting; cancelling skips that
 * check, so a running vibration can still be stopped once the setting is off.
 */
#include "core/vibration.h"

#include "core/pref_keys.h"
#include "platform/device/vibrator.h"
#include "platform/prefs/prefs.h"

namespace sudsy {

void Vibration::Vibrate(long milliseconds) {
    if (Prefs::GetInt(PrefKeys::kVibrate, PrefKeys::kVibrateDefault) != 1) {
        return;
    }
    Vibrator::Vibrate(milliseconds);
}

void Vibration::Cancel() {
    Vibrator::Cancel();
}

} // namespace sudsy
