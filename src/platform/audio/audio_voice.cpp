/*
 * Plays one main sound and a fixed pool of one-shots, governed by the volume, pitch and mute held
 * here. The setters for these store the value and push it to the tracks, so running sounds follow
 * at once and later ones start with it. The constructor registers the voice with AudioDevice and
 * the destructor unregisters it. Play, Pause, UnPause, Stop and PlayOneShot record the request
 * before they act on it, so a recording also holds requests that played nothing.
 */
#include "platform/audio/audio_voice.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/log/log.h"

#include <algorithm>
#include <cmath>

namespace sudsy {
namespace {

// One bit per warning, so that m_warned can hold them all; a further one takes the next power of
// two, 32.
enum Warning : unsigned { kWarnNoClip = 1, kWarnNoOneShotClip = 2, kWarnVolume = 4, kWarnPitch = 8, kWarnScale = 16 };

} // namespace

AudioVoice::AudioVoice(std::string name) : m_name(std::move(name)) {
    AudioDevice::Register(this);
}

// The tracks release their sources as members; unregistering first keeps Close() away from a dying voice.
AudioVoice::~AudioVoice() {
    AudioDevice::Unregister(this);
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) {
        return;
    }
    m_main.Stop();
    m_clip = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
    // Comparisons with NaN are false, so clamp would let it through and it would reach the gain of
    // every track.
    if (std::isnan(volume)) {
        WarnOnce(kWarnVolume,
                 "Audio voice '" + m_name + "': volume is not a number; kept at " + std::to_string(m_volume));
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping: at volume 1, a request for 1.5 changes nothing and records no
    // event.
    if (volume == m_volume) {
        return;
    }
    m_volume = volume;
    ApplyGains();
    Record(AudioEventKind::Volume, m_clip.get(), m_volume);
}

void AudioVoice::SetPitch(float pitch) {
    if (std::isnan(pitch)) {
        WarnOnce(kWarnPitch, "Audio voice '" + m_name + "': pitch is not a number; kept at " + std::to_string(m_pitch));
        return;
    }
    // Covers 0 and negative pitches: -1 logs and plays at 0.01, while 12 becomes 10 without a
    // message. NaN shares the flag, so a voice logs only the first of the two.
    if (pitch < kMinPitch) {
        WarnOnce(kWarnPitch, "Audio voice '" + m_name + "': pitch " + std::to_string(pitch) +
                                 " cannot play (no reverse play); using " + std::to_string(kMinPitch));
    }
    m_pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    m_main.SetPitch(m_pitch);
    for (OneShot& oneShot : m_oneShots) {
        oneShot.track.SetPitch(m_pitch);
    }
}

void AudioVoice::SetLoop(bool loop) {
    m_loop = loop;
    m_main.SetLoop(loop);
}

void AudioVoice::SetMute(bool mute) {
    if (mute == m_mute) {
        return;
    }
    m_mute = mute;
    ApplyGains();
    Record(AudioEventKind::Mute, m_clip.get(), mute ? 1.0f : 0.0f);
}

void AudioVoice::Play() {
    Record(AudioEventKind::Play, m_clip.get(), m_volume);
    if (!m_clip) {
        WarnOnce(kWarnNoClip, "Audio voice '" + m_name + "': Play without a clip");
        return;
    }
    m_main.Start(m_clip, Gain(1.0f), m_pitch, m_loop);
}

void AudioVoice::Pause() {
    Record(AudioEventKind::Pause, m_clip.get(), 0.0f);
    m_main.Pause();
    for (OneShot& oneShot : m_oneShots) {
        oneShot.track.Pause();
    }
}

void AudioVoice::UnPause() {
    Record(AudioEventKind::UnPause, m_clip.get(), 0.0f);
    m_main.Resume();
    for (OneShot& oneShot : m_oneShots) {
        oneShot.track.Resume();
    }
}

void AudioVoice::Stop() {
    Record(AudioEventKind::Stop, m_clip.get(), 0.0f);
    m_main.Stop();
    for (OneShot& oneShot : m_oneShots) {
        oneShot.track.Stop();
    }
}

void AudioVoice::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (std::isnan(volumeScale)) {
        WarnOnce(kWarnScale, "Audio voice '" + m_name + "': one-shot volume scale is not a number; played at 1");
        volumeScale = 1.0f;
    }
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    Record(AudioEventKind::OneShot, clip.get(), m_volume * volumeScale);
    if (!clip) {
        WarnOnce(kWarnNoOneShotClip, "Audio voice '" + m_name + "': PlayOneShot without a clip");
        return;
    }
    // A paused one-shot still holds its slot, or UnPause would have nothing left to resume.
    auto isFree = [](const OneShot& oneShot) { return !oneShot.track.IsPlaying() && !oneShot.track.IsPaused(); };
    auto slot = std::find_if(m_oneShots.begin(), m_oneShots.end(), isFree);
    if (slot == m_oneShots.end()) {
        // With all eight slots busy, the lowest serial marks the one started first: of serials 9
        // to 16, 9 is cut off and its slot takes 17.
        slot = std::min_element(m_oneShots.begin(), m_oneShots.end(),
                                [](const OneShot& a, const OneShot& b) { return a.serial < b.serial; });
    }
    // Kept for ApplyGains: scale 0.5 at volume 0.5 sounds at 0.25, and at 0.5 once the volume is
    // raised to 1.
    slot->scale = volumeScale;
    slot->serial = m_nextSerial++;
    slot->track.Start(std::move(clip), Gain(volumeScale), m_pitch, false);
}

bool AudioVoice::IsPlaying() const {
    return m_main.IsPlaying();
}

bool AudioVoice::IsPaused() const {
    return m_main.IsPaused();
}

int AudioVoice::ActiveOneShots() const {
    return static_cast<int>(std::count_if(m_oneShots.begin(), m_oneShots.end(), [](const OneShot& oneShot) {
        return oneShot.track.IsPlaying() || oneShot.track.IsPaused();
    }));
}

float AudioVoice::Time() const {
    return m_main.Time();
}

void AudioVoice::SetTime(float seconds) {
    if (!std::isnan(seconds)) {
        m_main.SetTime(seconds);
    }
}

// Computes each gain anew from volume, mute and scale instead of adjusting the last one, so
// unmuting brings back the right level.
void AudioVoice::ApplyGains() {
    m_main.SetGain(Gain(1.0f));
    for (OneShot& oneShot : m_oneShots) {
        oneShot.track.SetGain(Gain(oneShot.scale));
    }
}

void AudioVoice::Record(AudioEventKind kind, const AudioClip* clip, float value) const {
    if (!AudioRecorder::IsEnabled()) {
        return;
    }
    AudioRecorder::Record({kind, m_name, clip ? clip->Name() : std::string(), value, m_mute});
}

// Each flag logs once in the voice's lifetime, so a call repeated every frame cannot flood the
// log.
void AudioVoice::WarnOnce(unsigned flag, const std::string& text) {
    if ((m_warned & flag) == 0) {
        m_warned |= flag;
        Log::Error(text);
    }
}

void AudioVoice::ReleaseAl() {
    m_main.Release();
    for (OneShot& oneShot : m_oneShots) {
        oneShot.track.Release();
    }
}

} // namespace sudsy
