#pragma once

#include <vector>

namespace sudsy {

class Engine;

enum class VibrationRequest { Vibrate, Cancel };

struct VibrationRecord {
    VibrationRequest request = VibrationRequest::Vibrate;
    long milliseconds = 0; // 0 for Cancel

    bool operator==(const VibrationRecord&) const = default;
};

// The device's vibration motor. On desktop: the first SDL haptic device's rumble, opened on first use; without
// one every request is a no-op (a debug line says so once). On Android the same two calls go to the system's
// vibrator service (docs/vibration.md). Game thread only.
class Vibrator {
public:
    // Vibrates for `milliseconds`, replacing a vibration in progress; 0 or less does nothing.
    static void Vibrate(long milliseconds);
    static void Cancel();

    // Lets go of the haptic device and SDL's haptic subsystem; the next request opens them again.
    static void Close();

    // Recording (for tests): requests are listed instead of reaching the device. Switching either way clears
    // the list.
    static void SetRecording(bool recording);
    static bool IsRecording();
    static std::vector<VibrationRecord> Recorded();
};

// Closes the haptic device when `engine` ends.
void InstallVibrator(Engine& engine);

} // namespace sudsy
