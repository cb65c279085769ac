#pragma once

#include <optional>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/scene/engine_service.h"

namespace sudsy {

class Engine;

// Keeps the audio device open for an engine's run: opened when installed, closed when the engine ends.
// Opening never fails; a machine without sound runs in Silent mode.
class AudioService : public EngineService {
public:
    explicit AudioService(AudioDeviceMode requested);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    AudioDeviceMode Requested() const { return m_requested; }
    // The mode in effect.
    AudioDeviceMode Mode() const { return AudioDevice::Mode(); }

private:
    AudioDeviceMode m_requested;
};

// The device mode for a run of the game: SUDSY_AUDIO ("default", "null" or "silent") when set, otherwise Null
// headless and Default with a window. An unknown SUDSY_AUDIO value is logged and ignored.
AudioDeviceMode AudioModeForRun(bool headless);
// Parses a SUDSY_AUDIO value; nothing for an unknown one. Loopback is for tests and not offered here.
std::optional<AudioDeviceMode> ParseAudioMode(std::string_view text);

// Adds the AudioService to `engine`, opening the device in `mode`.
AudioService& InstallAudio(Engine& engine, AudioDeviceMode mode);

} // namespace sudsy
