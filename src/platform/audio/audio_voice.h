#pragma once

#include "platform/audio/audio_recorder.h"
#include "platform/audio/audio_track.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace sudsy {

class AudioClip;

// A 2D sound source without attenuation: the backend of a scene's audio source. It plays its clip (the main
// sound) and, layered over it, one-shots of any clip. One-shots follow the voice's volume, pitch, mute and
// pause, and Stop() ends them. Every request is reported to the AudioRecorder under the voice's name.
//
// Works the same with any device mode, including none open (then silently, keeping time from the clock).
// Game thread only. Neither copyable nor movable: the device keeps track of live voices.
class AudioVoice {
public:
    // One-shots that can sound at once on one voice; a further one replaces the oldest.
    static constexpr int kMaxOneShots = 8;
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 10.0f;

    explicit AudioVoice(std::string name = {});
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // The label in recorded events (the owning object's name, for instance).
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Name() const { return m_name; }

    // Changing the clip stops the main sound; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }

    // 0..1, clamped.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    // Playback speed factor (2 = an octave up, twice as fast), clamped to kMinPitch..kMaxPitch.
    void SetPitch(float pitch);
    float Pitch() const { return m_pitch; }
    void SetLoop(bool loop);
    bool IsLooping() const { return m_loop; }
    // A muted voice keeps playing at gain 0; its volume is kept for when it is unmuted.
    void SetMute(bool mute);
    bool IsMuted() const { return m_mute; }

    // Plays the clip from its beginning, restarting it if it was playing or paused.
    void Play();
    // Pauses the main sound and the one-shots; UnPause resumes what Pause held.
    void Pause();
    void UnPause();
    // Stops the main sound and every one-shot.
    void Stop();
    // Plays `clip` once over whatever the voice plays, at the voice's volume times `volumeScale` (0..1).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The main sound is playing (also while muted; not while paused or after it ended).
    bool IsPlaying() const;
    bool IsPaused() const;
    // One-shots playing or paused.
    int ActiveOneShots() const;

    // Position of the main sound in its clip, in seconds; 0 when it is not playing or paused.
    float Time() const;
    // Moves a playing or paused main sound (clamped into the clip); ignored otherwise.
    void SetTime(float seconds);

private:
    friend class AudioDevice;

    struct OneShot {
        AudioTrack track;
        float scale = 1.0f;
        std::uint64_t serial = 0;
    };

    float Gain(float scale) const { return m_mute ? 0.0f : m_volume * scale; }
    void ApplyGains();
    void Record(AudioEventKind kind, const AudioClip* clip, float value) const;
    void WarnOnce(unsigned flag, const std::string& text);
    void ReleaseAl();

    std::string m_name;
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;

    AudioTrack m_main;
    std::array<OneShot, kMaxOneShots> m_oneShots;
    std::uint64_t m_nextSerial = 1;
    unsigned m_warned = 0;
};

} // namespace sudsy
