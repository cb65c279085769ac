#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Slider;
class Sprite;
class Toggle;

// One per scene that plays sounds or has the settings panel: the sound facade every component reaches as
// SettingsManager::Instance, and the panel's controller (a spinning settings button that slides a row of buttons
// in and out, music and sound on/off buttons, volume sliders, vibration and tutorial toggles).
//
// 0.3 s after it starts it finds the surviving sound player by its tag "Audio"; until then, or when there is
// none, every facade call does nothing. Volumes and toggles live in the preferences store; music and effects
// on/off live with the sound player. docs/settings.md draws the panel's states.
class SettingsManager : public Component {
public:
    static void describe(TypeInfo<SettingsManager>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const SettingsManager& c, ConfigCheck& check);

    // The component of the current scene (set when it wakes and again when it starts); empty once it is gone.
    static Ref<SettingsManager> Instance;

    // Configured. All optional except where the panel uses them: settingsBtn (with a Button), btnsMask, btns
    // (with an Animator), bgmBtn and soundBtn (with Images) and btnSprs (music on, music off, sound on, sound off).
    Ref<GameObject> popup;
    Ref<Slider> BGMSlider;
    Ref<Slider> soundSlider;
    Ref<Toggle> VibrateToggle;
    Ref<Toggle> TutorialToggle;
    Ref<GameObject> settingsBtn;
    Ref<GameObject> btnsMask;
    Ref<GameObject> btns;
    Ref<GameObject> bgmBtn;
    Ref<GameObject> soundBtn;
    std::vector<std::shared_ptr<Sprite>> btnSprs;
    // The voice on/off button (with an Image) and its sprites: voice on, voice off. Optional.
    Ref<GameObject> voiceBtn;
    std::vector<std::shared_ptr<Sprite>> voiceSprs;
    // Filled by GetAudioManager; a configured player stays when no object tagged "Audio" is found.
    Ref<AudioManager> audioMngr;
    // The scene's own music track, BGMClips[sceneBGMId] of the surviving player, switched to once the player is
    // found; -1 leaves the music as it is.
    int sceneBGMId = -1;

    // Panel state: degrees the settings button turns each frame while isRotating (a fixed step per frame).
    float rotSpeed = 0.0f;
    bool isSettingsOpen = false;
    bool isRotating = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- sound facade ---
    void BtnClickSnd();
    void SettingBtnClickSnd();
    void RevealSnd();
    void DropSnd();
    void LevelFinishSnd();
    void StarSnd();
    void BurstSnd();
    void JumpSnd();
    void SlideSnd();
    void FireSnd();
    void StopFire();
    // particleClips[n] on the first particle source, restarted from its beginning.
    void PlayParticleSnd(int n);
    // clips[n] once on the first (second) special source, layered over what it plays.
    void PlayAtOnce(int n);
    void PlayAtOnce1(int n);
    void StopSounds();
    void PlayBGM();
    void PauseBGM();
    // Switches the music to BGMClips[n] unless it is already the current track.
    void ChangeBGM(int n);
    // The soft "try again" of a missed drop (MissedDrop::kSoundClip of the player's clips), once on the second
    // special source; nothing when the player has no such clip.
    void TryAgainSnd();
    // Says the clip of a strings key ("instruction.*", "praise.*") in the current language on the player's voice
    // source, cutting off the line before (the same line still being said goes on); nothing while the voice is
    // off or the key has no clip. Lines asked for
    // before the sound player is found (the bubbles a scene opens with) are said once it is, one after another.
    void SpeakLine(const std::string& key);
    // The same, but a line still waiting for the sound player goes before the others waiting (a card's greeting
    // before its activity's first bubble, whichever showed first).
    void SpeakLineFirst(const std::string& key);

    // --- settings panel (bound to UI events) ---
    // Opens or closes the button row: 0.8 s of spinning with the settings button disabled.
    void SettingsControl();
    // n == 1: click, then toggle music; n == 0: re-apply and show the current state. Needs the sound player.
    void BGMControl(int n);
    void SoundControl(int n);
    // Sliders and toggles (those set) from the preferences store, and the player's volumes.
    void VolumeControl();
    void BGMVolumeControl();
    void SoundVolumeControl();
    void vibrateToggleControl();
    void TutorialToggleControl();
    // n == 1: click, then switch the voice on or off ("Voice"; off also ends the line being said); n == 0: show
    // the stored state on voiceBtn.
    void VoiceControl(int n);
    // Load "Home", "Shop" or the active scene again at the end of this frame (n is not used).
    void GotoHome(int n);
    void GotoMenu(int n);
    void GotoRestart();

    // --- called by name ---
    void GetAudioManager();
    void HideMask();
    void EnableSettingsBtn();

private:
    // The sound player, or nullptr (facade calls then do nothing).
    AudioManager* Player() const { return audioMngr.get(); }
    // Plays one of the player's sources when both exist.
    void PlaySource(Ref<AudioSource> AudioManager::*source);
    void ShowButton(const Ref<GameObject>& button, bool on, std::size_t onSprite);
    void EnableSettingsButton(bool enabled);
    void ShowImage(const Ref<GameObject>& button, const std::vector<std::shared_ptr<Sprite>>& sprites,
                   std::size_t sprite, const char* field);

    static bool VoiceOn();
    void Speak(const std::string& key, bool first);
    // The clip of `key` in the current language on the voice source; the player must be set.
    void Say(const std::string& key);
    // Says the next waiting line once the voice source is quiet.
    void SayWaitingLine();

    // Lines asked for before the sound player was found, in order.
    std::deque<std::string> m_waitingLines;
};

} // namespace sudsy
