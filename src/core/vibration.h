#pragma once

namespace sudsy {

// The game's bridge to the device's vibrator. The cleaning tools vibrate while rubbing and cancel when it stops.
class Vibration {
public:
    // Vibrates for `milliseconds`, replacing a vibration in progress; nothing while the "Vibrate" setting is off.
    static void Vibrate(long milliseconds);
    static void Cancel();
};

} // namespace sudsy
