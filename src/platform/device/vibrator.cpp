/*
 * Drives one SDL haptic device that is opened lazily and kept in a single static state. Vibrate
 * goes through Device(), which looks for the device once and remembers the outcome, success or
 * not, until Close() resets it. While recording, requests go into a list and SDL is not touched.
 * The engine service exists to run Close() when it is destroyed.
 */
#include "platform/device/vibrator.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace sudsy {
namespace {

constexpr float kStrength = 1.0f;

struct VibratorState {
    bool recording = false;
    std::vector<VibrationRecord> records;

    // Since the last Close: the device was looked for; its absence was reported.
    bool tried = false;
    // Reset together with tried, so a new search after Close may report again.
    bool reportedMissing = false;
    // Set once SDL_InitSubSystem succeeded, so that Close makes exactly one matching quit call,
    // even when no usable device was found.
    bool subsystem = false;
    SDL_Haptic* haptic = nullptr;
};

VibratorState& Vibrations() {
    static VibratorState state;
    return state;
}

void ReportMissing(VibratorState& state, const std::string& why) {
    if (!state.reportedMissing) {
        state.reportedMissing = true;
        Log::Debug("Vibration: " + why + "; vibrating does nothing");
    }
}

// The rumble-capable haptic device, opened on first use; nullptr when there is none.
SDL_Haptic* Device() {
    VibratorState& state = Vibrations();
    // A failed search is remembered too: later requests get nullptr without asking SDL again, and
    // a device plugged in afterwards is not found until Close().
    if (state.tried) {
        return state.haptic;
    }
    state.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        ReportMissing(state, std::string("haptics unavailable (") + SDL_GetError() + ")");
        return nullptr;
    }
    state.subsystem = true;
    if (SDL_NumHaptics() < 1) {
        ReportMissing(state, "no haptic device");
        return nullptr;
    }
    SDL_Haptic* haptic = SDL_HapticOpen(0);
    if (haptic == nullptr) {
        ReportMissing(state, std::string("the haptic device did not open (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0) {
        // The handle is not stored yet, so it must be closed here; Close() could not reach it. The
        // name below is looked up by device index and does not need the handle.
        SDL_HapticClose(haptic);
        ReportMissing(state, std::string("the haptic device '") + SDL_HapticName(0) + "' cannot rumble");
        return nullptr;
    }
    state.haptic = haptic;
    return haptic;
}

class VibratorService : public EngineService {
public:
    ~VibratorService() override { Vibrator::Close(); }
};

} // namespace

void Vibrator::Vibrate(long milliseconds) {
    VibratorState& state = Vibrations();
    // Tested before the range check, so a recorded list also shows requests of 0 or less, which a
    // real run ignores.
    if (state.recording) {
        state.records.push_back({VibrationRequest::Vibrate, milliseconds});
        return;
    }
    if (milliseconds <= 0) {
        return;
    }
    // Where long has 64 bits, 5000000000 is cut to 4294967294; a bare cast to Uint32 would wrap it
    // to 705032704.
    if (SDL_Haptic* haptic = Device()) {
        // SDL_HAPTIC_INFINITY would never stop on its own.
        const auto length = static_cast<Uint32>(std::min<long long>(milliseconds, SDL_HAPTIC_INFINITY - 1LL));
        if (SDL_HapticRumblePlay(haptic, kStrength, length) != 0) {
            Log::Debug(std::string("Vibration: rumble failed (") + SDL_GetError() + ")");
        }
    }
}

void Vibrator::Cancel() {
    VibratorState& state = Vibrations();
    if (state.recording) {
        state.records.push_back({VibrationRequest::Cancel, 0});
        return;
    }
    // Nothing can be vibrating before the device was opened by a Vibrate.
    if (state.haptic != nullptr) {
        SDL_HapticRumbleStop(state.haptic);
    }
}

// The device is closed before the subsystem it belongs to. Calling this twice is harmless, as each
// step clears its own mark, and the recording state is left as it was.
void Vibrator::Close() {
    VibratorState& state = Vibrations();
    if (state.haptic != nullptr) {
        SDL_HapticClose(state.haptic);
        state.haptic = nullptr;
    }
    if (state.subsystem) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        state.subsystem = false;
    }
    state.tried = false;
    state.reportedMissing = false;
}

void Vibrator::SetRecording(bool recording) {
    VibratorState& state = Vibrations();
    state.recording = recording;
    state.records.clear();
}

bool Vibrator::IsRecording() {
    return Vibrations().recording;
}

std::vector<VibrationRecord> Vibrator::Recorded() {
    return Vibrations().records;
}

void InstallVibrator(Engine& engine) {
    engine.AddService(std::make_unique<VibratorService>());
}

} // namespace sudsy
