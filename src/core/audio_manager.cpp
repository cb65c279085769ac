#include "core/audio_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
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
    if (n < 0 || static_cast<std::size_t>(n) >= list.size()) {
        throw std::out_of_range("AudioManager." + std::string(field) + " has " + std::to_string(list.size()) +
                                " clips, no index " + std::to_string(n));
    }
    return list[static_cast<std::size_t>(n)];
}

} // namespace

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
        .field("BGMClips", &AudioManager::BGMClips)
        .field("clips", &AudioManager::clips)
        .field("particleClips", &AudioManager::particleClips)
        .field("curBGMId", &AudioManager::curBGMId, 0)
        .field("BGMvolume", &AudioManager::BGMvolume, 1.0f)
        .field("soundVolume", &AudioManager::soundVolume, 1.0f)
        .method("BGMControl", &AudioManager::BGMControl)
        .method("SoundControl", &AudioManager::SoundControl)
        .method("BGMVolumeControl", &AudioManager::BGMVolumeControl)
        .method("SoundVolumeControl", &AudioManager::SoundVolumeControl)
        .method("VolumeControl", &AudioManager::VolumeControl)
        .method("ChangeBGM", &AudioManager::ChangeBGM)
        .method("PauseBGM", &AudioManager::PauseBGM)
        .method("PlayBGM", &AudioManager::PlayBGM)
        .method("PlayAtOnce", &AudioManager::PlayAtOnce)
        .method("PlayAtOnce1", &AudioManager::PlayAtOnce1)
        .method("PlayParticle1Snd", &AudioManager::PlayParticle1Snd)
        .method("PlayParticle2Snd", &AudioManager::PlayParticle2Snd)
        .method("PlayBtnClickSnd", &AudioManager::PlayBtnClickSnd)
        .method("StopSounds", &AudioManager::StopSounds);
}

void AudioManager::Awake() {
    GameObject& self = GetGameObject();
    DontDestroyOnLoad(&self);
    if (GameObject::FindGameObjectsWithTag(kAudioTag).size() >= 2) {
        // Deactivated first, so the copy's sources do not start their music for the frame until it is gone.
        self.SetActive(false);
        Destroy(&self);
    }
}

void AudioManager::Start() {
    isBGMPlaying = true;
    isSoundPlaying = true;
}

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
    return isSoundPlaying;
}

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
}

void AudioManager::VolumeControl() {
    BGMVolumeControl();
    SoundVolumeControl();
}

void AudioManager::ChangeBGM(int n) {
    if (n == curBGMId) {
        return;
    }
    if (AudioSource* source = bgmSrc.get()) {
        source->SetClip(ClipAt(BGMClips, n, "BGMClips"));
        source->Play();
    }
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
    Log::Info("Btn Click");
    if (AudioSource* source = btnClickSrc.get()) {
        source->PlayOneShot(ClipAt(clips, n, "clips"));
    }
}

void AudioManager::StopSounds() {
    for (const Ref<AudioSource>& source :
         {btnClickSrc, levelFinishSrc, particleSrc1, particleSrc2, specialSrc1, specialSrc2}) {
        if (AudioSource* s = source.get()) {
            s->Stop();
        }
    }
}

std::array<Ref<AudioSource>, 14> AudioManager::EffectSources() const {
    return {btnClickSrc,  settingClickSrc, revealSrc,   dropSrc, fireSrc,  levelFinishSrc, particleSrc1,
            particleSrc2, specialSrc1,     specialSrc2, starSrc, burstSrc, jumpSrc,        slideSrc};
}

std::array<Ref<AudioSource>, 10> AudioManager::VolumeSources() const {
    return {btnClickSrc,    settingClickSrc, dropSrc,      revealSrc,   fireSrc,
            levelFinishSrc, particleSrc1,    particleSrc2, specialSrc1, specialSrc2};
}

} // namespace sudsy
