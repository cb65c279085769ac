/*
 * Ties the audio device's lifetime to a service object owned by the engine, and chooses the device
 * mode from SUDSY_AUDIO or the kind of run.
 */
#include "platform/audio/audio_service.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace sudsy {

AudioService::AudioService(AudioDeviceMode requested) : m_requested(requested) {
    AudioDevice::Open(requested);
}

AudioService::~AudioService() {
    AudioDevice::Close();
}

// The match is exact and case-sensitive, so "Null" yields nothing and AudioModeForRun logs it and
// falls back.
std::optional<AudioDeviceMode> ParseAudioMode(std::string_view text) {
    if (text == "default") {
        return AudioDeviceMode::Default;
    }
    if (text == "null") {
        return AudioDeviceMode::Null;
    }
    if (text == "silent") {
        return AudioDeviceMode::Silent;
    }
    return std::nullopt;
}

AudioDeviceMode AudioModeForRun(bool headless) {
    const AudioDeviceMode fallback = headless ? AudioDeviceMode::Null : AudioDeviceMode::Default;
    const char* asked = std::getenv("SUDSY_AUDIO");
    // An empty variable counts as unset and is not logged. A headless run with SUDSY_AUDIO=default
    // still gets Default, because a valid value wins over the fallback.
    if (asked == nullptr || *asked == '\0') {
        return fallback;
    }
    if (const std::optional<AudioDeviceMode> mode = ParseAudioMode(asked)) {
        return *mode;
    }
    Log::Error(std::string("SUDSY_AUDIO='") + asked + "' is not default, null or silent; using " +
               std::string(ToString(fallback)));
    return fallback;
}

AudioService& InstallAudio(Engine& engine, AudioDeviceMode mode) {
    return engine.AddService(std::make_unique<AudioService>(mode));
}

} // namespace sudsy
