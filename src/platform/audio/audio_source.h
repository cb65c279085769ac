#pragma once

#include <memory>

#include "platform/audio/audio_voice.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

class AudioClip;

// A scene object's sound: a 2D source without attenuation that plays its clip and, layered over it, one-shots.
// Configured fields: clip, volume (0..1), pitch, loop, mute, playOnAwake (default true).
//
// Enabling the component (or activating its object) plays the clip when playOnAwake is set; disabling it stops
// everything it plays, and a disabled source ignores Play and PlayOneShot (logged once). Mute keeps the sounds
// running at gain 0. Every request reaches the AudioRecorder under the object's name.
class AudioSource : public Component {
public:
    static void describe(TypeInfo<AudioSource>& t);

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // A different clip stops the main sound; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return m_volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return m_pitch; }
    // Speed factor, clamped to 0.01..10.
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }

    // Plays the clip from its beginning, restarting it if it was playing or paused.
    void Play();
    // Pauses the main sound and the one-shots; UnPause resumes them.
    void Pause();
    void UnPause();
    // Stops the main sound and every one-shot.
    void Stop();
    // Plays `clip` once over whatever the source plays, at its volume times `volumeScale` (0..1).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The main sound is playing (also while muted; not while paused or once it ended).
    bool IsPlaying() const { return m_voice.IsPlaying(); }
    bool IsPaused() const { return m_voice.IsPaused(); }
    // One-shots playing or paused.
    int ActiveOneShots() const { return m_voice.ActiveOneShots(); }
    // Position of the main sound in its clip, in seconds.
    float Time() const { return m_voice.Time(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The voice, labelled with the object's current name (objects are renamed at run time).
    AudioVoice& Voice();
    bool CanPlay(const char* request);

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;

    AudioVoice m_voice;
    bool m_warnedDisabled = false;
};

} // namespace sudsy
