/*
 * Connects a scene component's configured fields to the AudioVoice that makes the sound. The
 * setters store a value and pass it on, and Awake hands over whatever was loaded into the fields
 * beforehand. Play, PlayOneShot and UnPause first pass through CanPlay, which turns them away on a
 * disabled source, while Pause and Stop go straight to the voice. Calls to the voice that change
 * something go through Voice(), which first brings its name up to date.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// Binds the field names used in scene data to the members. The third argument matches each
// member's initial value in the class, so change the two together.
void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::m_clip)
        .doc("the sound (an asset path)")
        .field("volume", &AudioSource::m_volume, 1.0f)
        .doc("0..1")
        .field("pitch", &AudioSource::m_pitch, 1.0f)
        .doc("playback speed and pitch, 1 normal")
        .field("loop", &AudioSource::m_loop, false)
        .doc("starts again at its end")
        .field("mute", &AudioSource::m_mute, false)
        .doc("plays silently")
        .field("playOnAwake", &AudioSource::m_playOnAwake, true)
        .doc("starts when its object wakes")
        .method("Play", &AudioSource::Play)
        .doc("Plays the clip from its beginning, restarting it if it was playing or paused.")
        .method("Pause", &AudioSource::Pause)
        .doc("Pauses the main sound and the one-shots; UnPause resumes them.")
        .method("UnPause", &AudioSource::UnPause)
        .method("Stop", &AudioSource::Stop)
        .doc("Stops the main sound and every one-shot.")
        .about("A scene object's sound: a 2D source without attenuation that plays its clip and, layered over it, "
               "one-shots. Configured fields: clip, volume (0..1), pitch, loop, mute, playOnAwake (default true).  "
               "Enabling the component (or activating its object) plays the clip when playOnAwake is set; disabling it "
               "stops everything it plays, and a disabled source ignores Play and PlayOneShot (logged once). Mute "
               "keeps the sounds running at gain 0. Every request reaches the AudioRecorder under the object's name.");
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    m_clip = std::move(clip);
    // Passes the member, because the parameter was moved from on the line above.
    Voice().SetClip(m_clip);
}

void AudioSource::SetVolume(float volume) {
    Voice().SetVolume(volume);
    // Read back from the voice, which limits the range, so that Volume() reports the value in
    // effect. SetPitch and Awake do the same.
    m_volume = m_voice.Volume();
}

void AudioSource::SetPitch(float pitch) {
    Voice().SetPitch(pitch);
    m_pitch = m_voice.Pitch();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    Voice().SetLoop(loop);
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    Voice().SetMute(mute);
}

void AudioSource::Play() {
    if (CanPlay("Play")) {
        Voice().Play();
    }
}

void AudioSource::Pause() {
    Voice().Pause();
}

// Guarded like Play, so a disabled source cannot be made to sound by continuing a paused voice.
void AudioSource::UnPause() {
    if (CanPlay("UnPause")) {
        Voice().UnPause();
    }
}

void AudioSource::Stop() {
    Voice().Stop();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (CanPlay("PlayOneShot")) {
        Voice().PlayOneShot(std::move(clip), volumeScale);
    }
}

void AudioSource::Awake() {
    // Fields were written by scene data or a clone before the object woke; the voice takes them now.
    AudioVoice& voice = Voice();
    voice.SetClip(m_clip);
    voice.SetPitch(m_pitch);
    voice.SetLoop(m_loop);
    voice.SetMute(m_mute);
    voice.SetVolume(m_volume);
    m_pitch = voice.Pitch();
    m_volume = voice.Volume();
}

void AudioSource::OnEnable() {
    // Play still goes through CanPlay, so this relies on the component already counting as active
    // and enabled when OnEnable runs.
    if (m_playOnAwake && m_clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Asks the voice to stop only if something is playing or paused, so disabling an idle source
    // makes no request of it.
    if (m_voice.IsPlaying() || m_voice.IsPaused() || m_voice.ActiveOneShots() > 0) {
        Voice().Stop();
    }
}

// Compares names on each access because objects can be renamed while running; the voice is
// relabelled only when the name differs.
AudioVoice& AudioSource::Voice() {
    const std::string& name = GetGameObject().Name();
    if (m_voice.Name() != name) {
        m_voice.SetName(name);
    }
    return m_voice;
}

bool AudioSource::CanPlay(const char* request) {
    if (IsActiveAndEnabled()) {
        return true;
    }
    // Disabling sources is how the race screens' sound button silences them, so a play on one is told once, not
    // reported as a fault.
    if (!m_warnedDisabled) {
        m_warnedDisabled = true;
        Log::Info(std::string("AudioSource on '") + GetGameObject().Path() + "': " + request +
                  " ignored, the source is disabled");
    }
    return false;
}

} // namespace sudsy
