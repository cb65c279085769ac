#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sudsy {

enum class AudioEventKind { Play, OneShot, Pause, UnPause, Stop, Mute, Volume };

std::string_view ToString(AudioEventKind kind);

// One thing a voice was asked to do.
//   Play     value = the voice volume the sound starts at
//   OneShot  value = voice volume x volume scale
//   Mute     value = 1 muted, 0 unmuted (recorded when the flag changes)
//   Volume   value = the new volume (recorded when it changes)
//   Pause, UnPause, Stop  value = 0
// `clip` is the clip concerned (the voice's clip, or the one-shot's), empty when there is none;
// `muted` is the voice's mute flag at that moment, so a silent play is visible.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string voice;
    std::string clip;
    float value = 0.0f;
    bool muted = false;

    bool operator==(const AudioEvent&) const = default;
};

// Process-wide list of what every voice was asked to do, in order, for checking the game's sound without ears.
// Off by default; recording does not depend on the device mode (a Silent device records just the same).
class AudioRecorder {
public:
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static void Record(AudioEvent event);
    static std::vector<AudioEvent> Events();
    // Returns the events and clears the list.
    static std::vector<AudioEvent> Take();
    static void Clear();
};

} // namespace sudsy
