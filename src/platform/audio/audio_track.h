#pragma once

#include <chrono>
#include <memory>

namespace sudsy {

class AudioClip;

// One sound of a voice (its main sound or one of its one-shots), 2D, without attenuation. On an OpenAL
// source when the device has OpenAL; otherwise, or when OpenAL has no source or buffer to spare, a playhead
// driven by the steady clock keeps the same timing silently. Part of the voice, not used on its own.
class AudioTrack {
public:
    AudioTrack() = default;
    ~AudioTrack();
    AudioTrack(const AudioTrack&) = delete;
    AudioTrack& operator=(const AudioTrack&) = delete;

    // Plays `clip` from its beginning.
    void Start(std::shared_ptr<AudioClip> clip, float gain, float pitch, bool loop);
    void Pause();
    void Resume();
    void Stop();
    // Deletes the OpenAL source (before the device closes, or at destruction); the track is stopped.
    void Release();

    bool IsPlaying() const;
    bool IsPaused() const;
    // Position in the clip in seconds; 0 when stopped.
    float Time() const;
    // Moves a playing or paused sound; ignored otherwise.
    void SetTime(float seconds);

    void SetGain(float gain);
    void SetPitch(float pitch);
    void SetLoop(bool loop);

private:
    enum class ClockState { Stopped, Playing, Paused };
    using Clock = std::chrono::steady_clock;

    bool StartOnAl(float gain);
    int AlState() const;
    float ClipLength() const;
    // Clock playhead: clip seconds played, not wrapped for loops.
    double ClockPosition() const;
    void RebaseClock();

    unsigned m_source = 0;
    bool m_onAl = false;
    std::shared_ptr<AudioClip> m_clip;
    float m_pitch = 1.0f;
    bool m_loop = false;

    ClockState m_clockState = ClockState::Stopped;
    Clock::time_point m_since;
    double m_offset = 0.0; // clip seconds played before m_since
};

} // namespace sudsy
