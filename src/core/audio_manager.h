#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class AudioClip;

// The game's one sound player: owns every audio source and survives scene loads. Its object carries the tag
// "Audio", by which each scene's SettingsManager finds it. A copy brought by a later scene destroys its own
// object as it wakes, so the first player and its configuration stay in force.
//
// Music and effects on/off live here for the whole run (every launch starts with both on); muting keeps the
// sources running silently. Clip arrays are indexed without checks: an index beyond them throws
// std::out_of_range, which stops the running step and plays nothing.
class AudioManager : public Component {
public:
    static void describe(TypeInfo<AudioManager>& t);

    Ref<AudioSource> bgmSrc;
    Ref<AudioSource> btnClickSrc;
    Ref<AudioSource> settingClickSrc;
    Ref<AudioSource> revealSrc;
    Ref<AudioSource> dropSrc;
    Ref<AudioSource> fireSrc;
    Ref<AudioSource> levelFinishSrc;
    Ref<AudioSource> particleSrc1;
    Ref<AudioSource> particleSrc2;
    Ref<AudioSource> specialSrc1;
    Ref<AudioSource> specialSrc2;
    Ref<AudioSource> starSrc;
    Ref<AudioSource> burstSrc;
    Ref<AudioSource> jumpSrc;
    Ref<AudioSource> slideSrc;
    // The spoken lines (optional): one at a time, muted and turned down with the effects.
    Ref<AudioSource> voiceSrc;

    std::vector<std::shared_ptr<AudioClip>> BGMClips;
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<std::shared_ptr<AudioClip>> particleClips;

    int curBGMId = 0;
    float BGMvolume = 1.0f;
    float soundVolume = 1.0f;

    void Awake() override;
    void Start() override;

    // n != 0 flips music on/off; either way bgmSrc is muted when music is off. Returns whether music is on.
    bool BGMControl(int n);
    // The same for the effects and the mute flag of all fourteen effect sources.
    bool SoundControl(int n);
    // bgmSrc volume = BGMvolume.
    void BGMVolumeControl();
    // soundVolume onto the ten sources that follow the effects volume (not star, burst, jump, slide).
    void SoundVolumeControl();
    void VolumeControl();

    // Switches the music to BGMClips[n] and plays it, unless n is the current track (which then goes on).
    void ChangeBGM(int n);
    void PauseBGM();
    void PlayBGM();
    // clips[n] once on specialSrc1 (specialSrc2), layered over what it plays.
    void PlayAtOnce(int n);
    void PlayAtOnce1(int n);
    // The clip of `clips` named clipName (its file name without the extension) once on specialSrc2; nothing,
    // logged at debug level, when there is none.
    void PlayNamedOnce(const std::string& clipName);
    // particleClips[n] as the clip of particleSrc1 (particleSrc2), played from its start.
    void PlayParticle1Snd(int n);
    void PlayParticle2Snd(int n);
    // Logs "Btn Click" and plays clips[n] once on btnClickSrc.
    void PlayBtnClickSnd(int n);
    // Stops the click, level-finish, particle and special sources.
    void StopSounds();
    // `clip` on voiceSrc from its start, cutting off the line it was saying; StopVoice ends the line.
    void PlayVoice(const std::shared_ptr<AudioClip>& clip);
    void StopVoice();

    bool IsBGMPlaying() const { return isBGMPlaying; }
    bool IsSoundPlaying() const { return isSoundPlaying; }

    // Every source but bgmSrc, from btnClickSrc to slideSrc.
    std::array<Ref<AudioSource>, 14> EffectSources() const;
    // The effect sources that take soundVolume.
    std::array<Ref<AudioSource>, 10> VolumeSources() const;

private:
    bool isBGMPlaying = true;
    bool isSoundPlaying = true;
};

} // namespace sudsy
