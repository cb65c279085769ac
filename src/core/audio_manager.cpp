/*
 * Plays music, effects and spoken lines through a fixed set of audio sources. Awake settles which
 * player survives, and Start sets the two on/off flags that BGMControl and SoundControl flip and
 * push to the sources as mute. Volumes are plain fields that take effect when the volume methods
 * copy them over. The play methods choose a clip by index, by name or directly from the caller,
 * and a source that is not set is skipped.
 */
#include "core/audio_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sudsy {
namespace {

constexpr const char* kAudioTag = "Audio";

// Configured clip arrays are not cross-checked: a bad index stops the caller's step with this message.
const std::shared_ptr<AudioClip>& ClipAt(const std::vector<std::shared_ptr<AudioClip>>& list, int n,
                                         const char* field) {
    // The negative test has to come first: cast to size_t, -1 would become a huge number. A list
    // of 3 clips accepts 0 to 2.
    if (n < 0 || static_cast<std::size_t>(n) >= list.size()) {
        throw std::out_of_range("AudioManager." + std::string(field) + " has " + std::to_string(list.size()) +
                                " clips, no index " + std::to_string(n));
    }
    return list[static_cast<std::size_t>(n)];
}

} // namespace

// The names are the keys for scene data and calls by name. PlayNamedOnce and PlayVoice are not
// registered, so they are reached from C++ only, and the two on/off flags stay out because Start
// sets them.
void AudioManager::describe(TypeInfo<AudioManager>& t) {
    t.field("bgmSrc", &AudioManager::bgmSrc)
        .field("btnClickSrc", &AudioManager::btnClickSrc)
        .field("settingClickSrc", &AudioManager::settingClickSrc)
        .field("revealSrc", &AudioManager::revealSrc)
        .field("dropSrc", &AudioManager::dropSrc)
        .field("fireSrc", &AudioManager::fireSrc)
        .field("levelFinishSrc", &AudioManager::levelFinishSrc)
        .field("particleSrc1", &AudioManager::particleSrc1)
        .field("particleSrc2", &AudioManager::particleSrc2)
        .field("specialSrc1", &AudioManager::specialSrc1)
        .field("specialSrc2", &AudioManager::specialSrc2)
        .field("starSrc", &AudioManager::starSrc)
        .field("burstSrc", &AudioManager::burstSrc)
        .field("jumpSrc", &AudioManager::jumpSrc)
        .field("slideSrc", &AudioManager::slideSrc)
        .field("voiceSrc", &AudioManager::voiceSrc)
        .doc("The spoken lines (optional): one at a time, muted and turned down with the effects.")
        .field("BGMClips", &AudioManager::BGMClips)
        .field("clips", &AudioManager::clips)
        .field("particleClips", &AudioManager::particleClips)
        .field("curBGMId", &AudioManager::curBGMId, 0)
        .field("BGMvolume", &AudioManager::BGMvolume, 1.0f)
        .field("soundVolume", &AudioManager::soundVolume, 1.0f)
        .method("BGMControl", &AudioManager::BGMControl)
        .doc("n != 0 flips music on/off; either way bgmSrc is muted when music is off. Returns whether music is on.")
        .method("SoundControl", &AudioManager::SoundControl)
        .doc("The same for the effects and the mute flag of all fourteen effect sources.")
        .method("BGMVolumeControl", &AudioManager::BGMVolumeControl)
        .doc("bgmSrc volume = BGMvolume.")
        .method("SoundVolumeControl", &AudioManager::SoundVolumeControl)
        .doc("soundVolume onto the ten sources that follow the effects volume (not star, burst, jump, slide).")
        .method("VolumeControl", &AudioManager::VolumeControl)
        .method("ChangeBGM", &AudioManager::ChangeBGM)
        .doc("Switches the music to BGMClips[n] and plays it, unless n is the current track (which then goes on).")
        .method("PauseBGM", &AudioManager::PauseBGM)
        .method("PlayBGM", &AudioManager::PlayBGM)
        .method("PlayAtOnce", &AudioManager::PlayAtOnce)
        .doc("clips[n] once on specialSrc1 (specialSrc2), layered over what it plays.")
        .method("PlayAtOnce1", &AudioManager::PlayAtOnce1)
        .method("PlayParticle1Snd", &AudioManager::PlayParticle1Snd)
        .doc("particleClips[n] as the clip of particleSrc1 (particleSrc2), played from its start.")
        .method("PlayParticle2Snd", &AudioManager::PlayParticle2Snd)
        .method("PlayBtnClickSnd", &AudioManager::PlayBtnClickSnd)
        .doc("Logs \"Btn Click\" and plays clips[n] once on btnClickSrc.")
        .method("StopSounds", &AudioManager::StopSounds)
        .doc("Stops the click, level-finish, particle and special sources.")
        .method("StopVoice", &AudioManager::StopVoice)
        .doc("Ends the spoken line.")
        .about("The game's one sound player: owns every audio source and survives scene loads. Its object carries the "
               "tag \"Audio\", by which each scene's SettingsManager finds it. A copy brought by a later scene "
               "destroys its own object as it wakes, so the first player and its configuration stay in force.  Music "
               "and effects on/off live here for the whole run (every launch starts with both on); muting keeps the "
               "sources running silently. Clip arrays are indexed without checks: an index beyond them throws "
               "std::out_of_range, which stops the running step and plays nothing.");
}

void AudioManager::Awake() {
    GameObject& self = GetGameObject();
    DontDestroyOnLoad(&self);
    // This object counts as well, so a result of two means that another player is already there.
    if (GameObject::FindGameObjectsWithTag(kAudioTag).size() >= 2) {
        // Deactivated first, so the copy's sources do not start their music for the frame until it is gone.
        self.SetActive(false);
        Destroy(&self);
    }
}

// Sets the flags only; the sources' mute state is untouched until BGMControl or SoundControl runs.
void AudioManager::Start() {
    isBGMPlaying = true;
    isSoundPlaying = true;
}

// Passing 0 reads the state and applies it again without changing it. After Start, a first call
// with 1 turns the flag to false, mutes the source and returns false.
bool AudioManager::BGMControl(int n) {
    if (n != 0) {
        isBGMPlaying = !isBGMPlaying;
    }
    if (AudioSource* source = bgmSrc.get()) {
        source->SetMute(!isBGMPlaying);
    }
    return isBGMPlaying;
}

bool AudioManager::SoundControl(int n) {
    if (n != 0) {
        isSoundPlaying = !isSoundPlaying;
    }
    for (const Ref<AudioSource>& source : EffectSources()) {
        if (AudioSource* s = source.get()) {
            s->SetMute(!isSoundPlaying);
        }
    }
    // The voice source is in neither source array, so it is handled separately here and in
    // SoundVolumeControl.
    if (AudioSource* voice = voiceSrc.get()) {
        voice->SetMute(!isSoundPlaying);
    }
    return isSoundPlaying;
}

// Changing BGMvolume alone is not heard; this call carries it to the source. Mute is a separate
// setting and stays as it was.
void AudioManager::BGMVolumeControl() {
    if (AudioSource* source = bgmSrc.get()) {
        source->SetVolume(BGMvolume);
    }
}

void AudioManager::SoundVolumeControl() {
    for (const Ref<AudioSource>& source : VolumeSources()) {
        if (AudioSource* s = source.get()) {
            s->SetVolume(soundVolume);
        }
    }
    if (AudioSource* voice = voiceSrc.get()) {
        voice->SetVolume(soundVolume);
    }
}

void AudioManager::VolumeControl() {
    BGMVolumeControl();
    SoundVolumeControl();
}

void AudioManager::ChangeBGM(int n) {
    // curBGMId defaults to 0, so asking for track 0 at first returns here without touching the
    // source.
    if (n == curBGMId) {
        return;
    }
    if (AudioSource* source = bgmSrc.get()) {
        // The index is checked before the source is changed. With 3 clips, a request for 5 throws
        // here, the present track stays set and curBGMId keeps its value.
        source->SetClip(ClipAt(BGMClips, n, "BGMClips"));
        source->Play();
    }
    // Also reached when there is no music source, in which case the number is recorded without any
    // index check.
    curBGMId = n;
}

void AudioManager::PauseBGM() {
    if (AudioSource* source = bgmSrc.get()) {
        source->Pause();
    }
}

void AudioManager::PlayBGM() {
    if (AudioSource* source = bgmSrc.get()) {
        source->Play();
    }
}

// The index is looked up only when the source is set, so a bad one throws just in that case. The
// same holds for the other methods that play by index.
void AudioManager::PlayAtOnce(int n) {
    if (AudioSource* source = specialSrc1.get()) {
        source->PlayOneShot(ClipAt(clips, n, "clips"), 1.0f);
    }
}

void AudioManager::PlayAtOnce1(int n) {
    if (AudioSource* source = specialSrc2.get()) {
        source->PlayOneShot(ClipAt(clips, n, "clips"), 1.0f);
    }
}

// Searches clips from the front, so the first of two clips with the same name wins, and empty
// entries are passed over. Unlike a bad index, an unknown name only logs a debug line and returns.
// The sound shares specialSrc2 with PlayAtOnce1.
void AudioManager::PlayNamedOnce(const std::string& clipName) {
    const auto clip = std::find_if(clips.begin(), clips.end(), [&clipName](const std::shared_ptr<AudioClip>& c) {
        return c && c->Name() == clipName;
    });
    if (clip == clips.end()) {
        Log::Debug("AudioManager: no clip named " + clipName);
        return;
    }
    if (AudioSource* source = specialSrc2.get()) {
        source->PlayOneShot(*clip, 1.0f);
    }
}

// The clip comes from the caller instead of a configured list, so there is no index to check.
// Setting it replaces the previous line on the single voice source.
void AudioManager::PlayVoice(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* source = voiceSrc.get()) {
        source->SetClip(clip);
        source->Play();
    }
}

void AudioManager::StopVoice() {
    if (AudioSource* source = voiceSrc.get()) {
        source->Stop();
    }
}

// Sets the source's clip rather than layering a one-shot, so a new particle sound takes the place
// of the one before on this source; PlayParticle2Snd gives a second, independent slot.
void AudioManager::PlayParticle1Snd(int n) {
    if (AudioSource* source = particleSrc1.get()) {
        source->SetClip(ClipAt(particleClips, n, "particleClips"));
        source->Play();
    }
}

void AudioManager::PlayParticle2Snd(int n) {
    if (AudioSource* source = particleSrc2.get()) {
        source->SetClip(ClipAt(particleClips, n, "particleClips"));
        source->Play();
    }
}

void AudioManager::PlayBtnClickSnd(int n) {
    // Logged before the source and the index are looked at, so a click shows in the log even when
    // no sound follows.
    Log::Info("Btn Click");
    if (AudioSource* source = btnClickSrc.get()) {
        source->PlayOneShot(ClipAt(clips, n, "clips"));
    }
}

// Music, voice and the remaining effect sources (setting click, reveal, drop, fire, star, burst,
// jump, slide) play on; the voice has its own StopVoice.
void AudioManager::StopSounds() {
    for (const Ref<AudioSource>& source :
         {btnClickSrc, levelFinishSrc, particleSrc1, particleSrc2, specialSrc1, specialSrc2}) {
        if (AudioSource* s = source.get()) {
            s->Stop();
        }
    }
}

// The sources that SoundControl mutes: the ten of VolumeSources plus star, burst, jump and slide.
// The array is built anew on each call, so it reflects the current references. A new effect source
// must be added here and the size raised in the declaration too, or it will keep sounding when
// effects are off.
std::array<Ref<AudioSource>, 14> AudioManager::EffectSources() const {
    return {btnClickSrc,  settingClickSrc, revealSrc,   dropSrc, fireSrc,  levelFinishSrc, particleSrc1,
            particleSrc2, specialSrc1,     specialSrc2, starSrc, burstSrc, jumpSrc,        slideSrc};
}

// The sources that take soundVolume. One left out here, such as starSrc, keeps its own volume but
// still follows the mute flag through EffectSources.
std::array<Ref<AudioSource>, 10> AudioManager::VolumeSources() const {
    return {btnClickSrc,    settingClickSrc, dropSrc,      revealSrc,   fireSrc,
            levelFinishSrc, particleSrc1,    particleSrc2, specialSrc1, specialSrc2};
}

} // namespace sudsy
