/*
 * Gives a scene one place to ask for sounds, music and spoken lines, and runs the settings panel.
 * Start schedules GetAudioManager, which looks up the tagged sound player. Sound calls go through
 * Player() and are skipped while it is null, but spoken lines are queued and later said one at a
 * time from Update. The volume handlers store a value and pass it on to the player, while the
 * on/off buttons show the state that the player or the preferences report. SettingsControl starts
 * a panel move that delayed calls by name finish, with isRotating and isSettingsOpen as the shared
 * state.
 */
#include "core/settings_manager.h"

#include <algorithm>
#include <string>

#include "core/log_once.h"
#include "core/missed_drop.h"
#include "core/pref_keys.h"
#include "core/tap_to_place_button.h"
#include "core/voice_lines.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/config_check.h"
#include "platform/lang/strings.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace sudsy {
namespace {

constexpr const char* kSoundPlayerTag = "Audio";
// Used for both re-enabling the settings button and hiding the mask, so the two wait equally long.
constexpr float kPanelMoveSeconds = 0.8f;
constexpr float kFindPlayerDelay = 0.3f;
constexpr float kSpinDegreesPerFrame = 5.0f;

} // namespace

// Set to the instance whose Awake or Start ran last. Users read it through get() and test for
// null, as a scene need not have one.
Ref<SettingsManager> SettingsManager::Instance;

// GetAudioManager, HideMask and EnableSettingsBtn are also passed as strings to Invoke, so their
// names here, in the class and in those calls have to change together. The order of btnSprs and
// voiceSprs matters too, because the panel picks from them by index.
void SettingsManager::describe(TypeInfo<SettingsManager>& t) {
    t.field("popup", &SettingsManager::popup)
        .doc("the settings pop-up")
        .field("BGMSlider", &SettingsManager::BGMSlider)
        .doc("the music volume slider")
        .field("soundSlider", &SettingsManager::soundSlider)
        .doc("the sound-effects volume slider")
        .field("VibrateToggle", &SettingsManager::VibrateToggle)
        .doc("switches vibration on and off")
        .field("TutorialToggle", &SettingsManager::TutorialToggle)
        .doc("switches the mini tutorial on and off (stored in the preferences)")
        .field("settingsBtn", &SettingsManager::settingsBtn)
        .doc("the spinning settings button (with a Button)")
        .field("btnsMask", &SettingsManager::btnsMask)
        .doc("shown while the row of buttons is out")
        .field("btns", &SettingsManager::btns)
        .doc("the row of buttons that slides in and out (with an Animator)")
        .field("bgmBtn", &SettingsManager::bgmBtn)
        .doc("the music on/off button (with an Image)")
        .field("soundBtn", &SettingsManager::soundBtn)
        .doc("the sound on/off button (with an Image)")
        .field("btnSprs", &SettingsManager::btnSprs)
        .doc("music on, music off, sound on, sound off")
        .field("voiceBtn", &SettingsManager::voiceBtn)
        .doc("the voice on/off button (with an Image)")
        .field("voiceSprs", &SettingsManager::voiceSprs)
        .doc("voice on, voice off")
        .field("audioMngr", &SettingsManager::audioMngr)
        .doc("Filled by GetAudioManager; a configured player stays when no object tagged \"Audio\" is found.")
        .field("sceneBGMId", &SettingsManager::sceneBGMId, -1)
        .doc("The tune this scene plays, an index of the sound player's BGMClips; -1 leaves the music as it is.")
        .field("rotSpeed", &SettingsManager::rotSpeed, 0.0f)
        .doc("degrees the settings button turns each frame while isRotating (a fixed step per frame)")
        .field("isSettingsOpen", &SettingsManager::isSettingsOpen, false)
        .field("isRotating", &SettingsManager::isRotating, false)
        .method("BtnClickSnd", &SettingsManager::BtnClickSnd)
        .doc("--- sound facade ---")
        .method("SettingBtnClickSnd", &SettingsManager::SettingBtnClickSnd)
        .method("RevealSnd", &SettingsManager::RevealSnd)
        .method("DropSnd", &SettingsManager::DropSnd)
        .method("LevelFinishSnd", &SettingsManager::LevelFinishSnd)
        .method("StarSnd", &SettingsManager::StarSnd)
        .method("BurstSnd", &SettingsManager::BurstSnd)
        .method("JumpSnd", &SettingsManager::JumpSnd)
        .method("SlideSnd", &SettingsManager::SlideSnd)
        .method("FireSnd", &SettingsManager::FireSnd)
        .method("StopFire", &SettingsManager::StopFire)
        .method("PlayParticleSnd", &SettingsManager::PlayParticleSnd)
        .doc("particleClips[n] on the first particle source, restarted from its beginning.")
        .method("PlayAtOnce", &SettingsManager::PlayAtOnce)
        .doc("clips[n] once on the first (second) special source, layered over what it plays.")
        .method("PlayAtOnce1", &SettingsManager::PlayAtOnce1)
        .method("StopSounds", &SettingsManager::StopSounds)
        .method("PlayBGM", &SettingsManager::PlayBGM)
        .method("PauseBGM", &SettingsManager::PauseBGM)
        .method("ChangeBGM", &SettingsManager::ChangeBGM)
        .doc("Switches the music to BGMClips[n] unless it is already the current track.")
        .method("TryAgainSnd", &SettingsManager::TryAgainSnd)
        .doc("The soft \"try again\" of a missed drop (the clip fx_try_again, by name).")
        .method("SpeakLine", &SettingsManager::SpeakLine)
        .method("SpeakLineFirst", &SettingsManager::SpeakLineFirst)
        .doc("The same, but a line still waiting for the sound player goes before the others waiting.")
        .doc("Says the clip of a strings key (\"instruction.*\", \"praise.*\") in the current language, cutting off "
             "the line before; nothing while the voice is off.")
        .method("SettingsControl", &SettingsManager::SettingsControl)
        .doc("--- settings panel (bound to UI events) --- Opens or closes the button row: 0.8 s of spinning with the "
             "settings button disabled.")
        .method("BGMControl", &SettingsManager::BGMControl)
        .doc("n == 1: click, then toggle music; n == 0: re-apply and show the current state. Needs the sound player.")
        .method("SoundControl", &SettingsManager::SoundControl)
        .method("VolumeControl", &SettingsManager::VolumeControl)
        .doc("Sliders and toggles (those set) from the preferences store, and the player's volumes.")
        .method("BGMVolumeControl", &SettingsManager::BGMVolumeControl)
        .method("SoundVolumeControl", &SettingsManager::SoundVolumeControl)
        .method("vibrateToggleControl", &SettingsManager::vibrateToggleControl)
        .method("TutorialToggleControl", &SettingsManager::TutorialToggleControl)
        .method("VoiceControl", &SettingsManager::VoiceControl)
        .doc("n == 1: click, then switch the voice on or off (stored as \"Voice\"); n == 0: show the stored state.")
        .method("GotoHome", &SettingsManager::GotoHome)
        .doc("Load \"Home\", \"Shop\" or the active scene again at the end of this frame (n is not used).")
        .method("GotoMenu", &SettingsManager::GotoMenu)
        .method("GotoRestart", &SettingsManager::GotoRestart)
        .method("GetAudioManager", &SettingsManager::GetAudioManager)
        .doc("--- called by name ---")
        .method("HideMask", &SettingsManager::HideMask)
        .method("EnableSettingsBtn", &SettingsManager::EnableSettingsBtn)
        .findsTag(kSoundPlayerTag, "the surviving sound player (AudioManager), 0.3 s after start", false)
        .about("One per scene that plays sounds or has the settings panel: the sound facade every component reaches as "
               "SettingsManager::Instance, and the panel's controller (a spinning settings button that slides a row of "
               "buttons in and out, music and sound on/off buttons, volume sliders, vibration and tutorial toggles).  "
               "0.3 s after it starts it finds the surviving sound player by its tag \"Audio\"; until then, or when "
               "there is none, every facade call does nothing. Volumes and toggles live in the preferences store; "
               "music and effects on/off live with the sound player. docs/settings.md draws the panel's states.");
}

// Checks the highest index each button can ask for: music uses sprites 0 and 1, sound 2 and 3,
// voice 0 and 1. The sprites of an unset button go unchecked, because ShowImage returns before
// reading one for it.
void SettingsManager::validate(const SettingsManager& c, ConfigCheck& check) {
    // Music on and off, then sound on and off; voice on and off.
    if (c.bgmBtn) {
        check.Index("btnSprs", "index", 1, {}, c.btnSprs.size());
    }
    if (c.soundBtn) {
        check.Index("btnSprs", "index", 3, {}, c.btnSprs.size());
    }
    if (c.voiceBtn) {
        check.Index("voiceSprs", "index", 1, {}, c.voiceSprs.size());
    }
}

void SettingsManager::Awake() {
    Instance = this;
}

void SettingsManager::Start() {
    Instance = this;
    TapToPlaceButton::ApplyStored();
    if (GameObject* p = popup.get()) {
        p->SetActive(false);
    }
    // Lines asked for before this call has found the player wait in m_waitingLines.
    Invoke("GetAudioManager", kFindPlayerDelay);
}

void SettingsManager::Update() {
    // Has to come before the isRotating test, which ends the method on frames without a spin;
    // after it, waiting lines would be said only while the panel moves.
    SayWaitingLine();
    if (!isRotating) {
        return;
    }
    if (GameObject* button = settingsBtn.get()) {
        button->GetTransform().Rotate({0.0f, 0.0f, rotSpeed});
    }
}

// --- sound facade ---

void SettingsManager::PlaySource(Ref<AudioSource> AudioManager::*source) {
    if (AudioManager* player = Player()) {
        // The pointer to member is applied to the player found in this call, so the source is
        // looked up afresh each time. A missing player or source means silence, not an error.
        if (AudioSource* s = (player->*source).get()) {
            s->Play();
        }
    }
}

void SettingsManager::BtnClickSnd() {
    PlaySource(&AudioManager::btnClickSrc);
}
void SettingsManager::SettingBtnClickSnd() {
    PlaySource(&AudioManager::settingClickSrc);
}
void SettingsManager::RevealSnd() {
    PlaySource(&AudioManager::revealSrc);
}
void SettingsManager::DropSnd() {
    PlaySource(&AudioManager::dropSrc);
}
void SettingsManager::LevelFinishSnd() {
    PlaySource(&AudioManager::levelFinishSrc);
}
void SettingsManager::StarSnd() {
    PlaySource(&AudioManager::starSrc);
}
void SettingsManager::BurstSnd() {
    PlaySource(&AudioManager::burstSrc);
}
void SettingsManager::JumpSnd() {
    PlaySource(&AudioManager::jumpSrc);
}
void SettingsManager::SlideSnd() {
    PlaySource(&AudioManager::slideSrc);
}
// The two parts follow different rules: without a player the clip is dropped, whereas the line
// still goes to Speak, which queues it if the voice is on.
void SettingsManager::TryAgainSnd() {
    if (AudioManager* player = Player()) {
        player->PlayNamedOnce(MissedDrop::kSoundClip);
    }
    SpeakLine(VoiceLines::kTryAgain);
}

// Read from the preferences at each call, so a switch on the panel counts from the next line on.
// Only the value 1 means on.
bool SettingsManager::VoiceOn() {
    return Prefs::GetInt(PrefKeys::kVoice, PrefKeys::kVoiceDefault) == 1;
}

void SettingsManager::SpeakLine(const std::string& key) {
    Speak(key, false);
}

// Differs from SpeakLine only while there is no player; with one, both speak at once.
void SettingsManager::SpeakLineFirst(const std::string& key) {
    Speak(key, true);
}

// With a player, the line is said now and those still waiting are dropped. Without one it is
// queued: with a, b waiting, a plain request for a changes nothing, while a request for b with
// first set gives b, a.
void SettingsManager::Speak(const std::string& key, bool first) {
    if (!VoiceOn()) {
        return;
    }
    if (!Player()) {
        // A bubble that a typewriter fills with the same line asks for it twice; it is said once.
        const bool waiting = std::find(m_waitingLines.begin(), m_waitingLines.end(), key) != m_waitingLines.end();
        if (first) {
            // Erased before it is pushed, so moving a line to the front leaves no second copy
            // further back.
            std::erase(m_waitingLines, key);
            m_waitingLines.push_front(key);
        } else if (!waiting) {
            m_waitingLines.push_back(key);
        }
        return;
    }
    // Without this, older lines would follow the new one from Update once it ends.
    m_waitingLines.clear();
    Say(key);
}

// Uses Player() without a null check, so callers have to test it first, as Speak and
// SayWaitingLine do. A key that has no clip in the current language is passed over silently.
void SettingsManager::Say(const std::string& key) {
    const std::shared_ptr<AudioClip> clip = VoiceLines::Find(key, Strings::Language());
    if (!clip) {
        return;
    }
    // Asked for again while it is still being said (a bubble and the typewriter filling it), the line goes on.
    if (const AudioSource* voice = Player()->voiceSrc.get(); voice && voice->IsPlaying() && voice->Clip() == clip) {
        return;
    }
    Player()->PlayVoice(clip);
}

// Runs on each Update and once from GetAudioManager. It starts at most one line per call and waits
// while the voice source plays, so queued lines follow one another instead of cutting each other
// off.
void SettingsManager::SayWaitingLine() {
    AudioManager* player = Player();
    if (m_waitingLines.empty() || !player) {
        return;
    }
    if (const AudioSource* voice = player->voiceSrc.get(); voice && voice->IsPlaying()) {
        return;
    }
    // A copy, not a reference, because pop_front destroys the element.
    const std::string key = m_waitingLines.front();
    // Removed before Say, so a line without a clip is dropped and does not block those behind it.
    m_waitingLines.pop_front();
    Say(key);
}

void SettingsManager::FireSnd() {
    PlaySource(&AudioManager::fireSrc);
}

// PlaySource can only start a source, so the fire sound needs its own way to end.
void SettingsManager::StopFire() {
    if (AudioManager* player = Player()) {
        if (AudioSource* s = player->fireSrc.get()) {
            s->Stop();
        }
    }
}

void SettingsManager::PlayParticleSnd(int n) {
    if (AudioManager* player = Player()) {
        player->PlayParticle1Snd(n);
    }
}

void SettingsManager::PlayAtOnce(int n) {
    if (AudioManager* player = Player()) {
        player->PlayAtOnce(n);
    }
}

void SettingsManager::PlayAtOnce1(int n) {
    if (AudioManager* player = Player()) {
        player->PlayAtOnce1(n);
    }
}

void SettingsManager::StopSounds() {
    if (AudioManager* player = Player()) {
        player->StopSounds();
    }
}

void SettingsManager::PlayBGM() {
    if (AudioManager* player = Player()) {
        player->PlayBGM();
    }
}

void SettingsManager::PauseBGM() {
    if (AudioManager* player = Player()) {
        player->PauseBGM();
    }
}

void SettingsManager::ChangeBGM(int n) {
    if (AudioManager* player = Player()) {
        player->ChangeBGM(n);
    }
}

// --- settings panel ---

void SettingsManager::EnableSettingsButton(bool enabled) {
    Button* button = settingsBtn ? settingsBtn->GetComponent<Button>() : nullptr;
    if (!button) {
        // The callers carry on after this, so the panel still opens and closes without a Button.
        LogErrorOnce("SettingsManager on '" + GetGameObject().Path() + "': settingsBtn has no Button");
        return;
    }
    button->SetEnabled(enabled);
}

// Each call flips the panel. The button is disabled and starts to spin at once, and
// EnableSettingsBtn ends both 0.8 s later. Opening shows the mask straight away; closing keeps it
// up until HideMask runs after the same delay.
void SettingsManager::SettingsControl() {
    // Disabled first, so a second tap can't start the opposite move while this one is under way.
    EnableSettingsButton(false);
    isRotating = true;
    Animator* animator = btns ? btns->GetComponent<Animator>() : nullptr;
    if (!animator) {
        LogErrorOnce("SettingsManager on '" + GetGameObject().Path() + "': btns has no Animator");
    }
    if (!isSettingsOpen) {
        if (GameObject* mask = btnsMask.get()) {
            mask->SetActive(true);
        }
        if (animator) {
            animator->Play("SettingsAnimIn");
        }
        rotSpeed = -kSpinDegreesPerFrame;
    } else {
        if (animator) {
            animator->Play("SettingsAnimOut");
        }
        Invoke("HideMask", kPanelMoveSeconds);
        rotSpeed = kSpinDegreesPerFrame;
    }
    isSettingsOpen = !isSettingsOpen;
    Invoke("EnableSettingsBtn", kPanelMoveSeconds);
    SettingBtnClickSnd();
}

// Ends the move begun by SettingsControl. rotSpeed keeps its last value, which has no effect while
// isRotating is false.
void SettingsManager::EnableSettingsBtn() {
    EnableSettingsButton(true);
    isRotating = false;
}

void SettingsManager::HideMask() {
    if (GameObject* mask = btnsMask.get()) {
        mask->SetActive(false);
    }
}

// Relies on each off sprite following its on sprite: with onSprite 2, on shows btnSprs[2] and off
// shows btnSprs[3].
void SettingsManager::ShowButton(const Ref<GameObject>& button, bool on, std::size_t onSprite) {
    ShowImage(button, btnSprs, on ? onSprite : onSprite + 1, "SettingsManager.btnSprs");
}

void SettingsManager::ShowImage(const Ref<GameObject>& button, const std::vector<std::shared_ptr<Sprite>>& sprites,
                                std::size_t sprite, const char* field) {
    // A facade without the panel (a scene that only plays sounds) has no buttons to show.
    if (!button) {
        return;
    }
    Image* image = button->GetComponent<Image>();
    if (!image) {
        LogErrorOnce("SettingsManager on '" + GetGameObject().Path() + "': an on/off button has no Image");
        return;
    }
    // The sprites are configuration: too short an array stops the step, as any configured array does.
    image->sprite = ConfigAt(sprites, static_cast<long long>(sprite), field);
}

// Only n == 1 makes the click, but n is always handed to the player. The player's return value
// picks the sprite, so the button shows the player's state and not a copy kept here.
void SettingsManager::BGMControl(int n) {
    AudioManager* player = Player();
    if (!player) {
        return;
    }
    if (n == 1) {
        BtnClickSnd();
    }
    ShowButton(bgmBtn, player->BGMControl(n), 0);
}

void SettingsManager::SoundControl(int n) {
    AudioManager* player = Player();
    if (!player) {
        return;
    }
    if (n == 1) {
        BtnClickSnd();
    }
    ShowButton(soundBtn, player->SoundControl(n), 2);
}

// Absent keys read as full volume, and as on for vibration and the tutorial. The player's two
// volume fields are set before its VolumeControl is called, since that call takes no arguments to
// carry them.
void SettingsManager::VolumeControl() {
    const float music = Prefs::GetFloat(PrefKeys::kBGMVolume, 1.0f);
    const float effects = Prefs::GetFloat(PrefKeys::kSoundVolume, 1.0f);
    if (Slider* slider = BGMSlider.get()) {
        slider->SetValue(music);
    }
    if (Slider* slider = soundSlider.get()) {
        slider->SetValue(effects);
    }
    if (Toggle* toggle = VibrateToggle.get()) {
        toggle->SetIsOn(Prefs::GetInt(PrefKeys::kVibrate, PrefKeys::kVibrateDefault) == 1);
    }
    if (Toggle* toggle = TutorialToggle.get()) {
        toggle->SetIsOn(Prefs::GetInt(PrefKeys::kMiniTutor, 1) == 1);
    }
    if (AudioManager* player = Player()) {
        player->BGMvolume = music;
        player->soundVolume = effects;
        player->VolumeControl();
    }
}

void SettingsManager::BGMVolumeControl() {
    Slider* slider = BGMSlider.get();
    if (!slider) {
        LogErrorOnce("SettingsManager on '" + GetGameObject().Path() + "': BGMSlider Not Set");
        return;
    }
    const float volume = slider->Value();
    // Stored before the player is looked up, so the choice is kept even when there is none.
    Prefs::SetFloat(PrefKeys::kBGMVolume, volume);
    if (AudioManager* player = Player()) {
        player->BGMvolume = volume;
        player->BGMVolumeControl();
    }
}

void SettingsManager::SoundVolumeControl() {
    Slider* slider = soundSlider.get();
    if (!slider) {
        LogErrorOnce("SettingsManager on '" + GetGameObject().Path() + "': soundSlider Not Set");
        return;
    }
    const float volume = slider->Value();
    // As with the music volume, the preference is written whether or not a player exists.
    Prefs::SetFloat(PrefKeys::kSoundVolume, volume);
    if (AudioManager* player = Player()) {
        player->soundVolume = volume;
        player->SoundVolumeControl();
    }
}

void SettingsManager::vibrateToggleControl() {
    // An unset toggle leaves the stored value untouched.
    if (Toggle* toggle = VibrateToggle.get()) {
        Prefs::SetInt(PrefKeys::kVibrate, toggle->IsOn() ? 1 : 0);
    }
}

void SettingsManager::TutorialToggleControl() {
    if (Toggle* toggle = TutorialToggle.get()) {
        Prefs::SetInt(PrefKeys::kMiniTutor, toggle->IsOn() ? 1 : 0);
    }
}

// The voice state lives in the preferences and not with the player, so the switch works without
// one. With 1 stored, n == 1 stores 0 and shows sprite 1; any other n only shows the state.
void SettingsManager::VoiceControl(int n) {
    bool on = VoiceOn();
    if (n == 1) {
        BtnClickSnd();
        on = !on;
        Prefs::SetInt(PrefKeys::kVoice, on ? 1 : 0);
        if (AudioManager* player = Player(); player && !on) {
            // Matters as much as stopping the voice: SayWaitingLine does not ask VoiceOn, so
            // leftover lines would still be said.
            m_waitingLines.clear();
            player->StopVoice();
        }
    }
    ShowImage(voiceBtn, voiceSprs, on ? 0 : 1, "SettingsManager.voiceSprs");
}

void SettingsManager::GotoHome(int) {
    SceneManager::LoadScene("Home");
}

void SettingsManager::GotoMenu(int) {
    SceneManager::LoadScene("Shop");
}

// Loading the active scene by its own name starts it over.
void SettingsManager::GotoRestart() {
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

// Invoked by name 0.3 s after Start. Without a tagged object it returns early, leaving audioMngr,
// the button sprites and the music as they are.
void SettingsManager::GetAudioManager() {
    GameObject* holder = GameObject::FindWithTag(kSoundPlayerTag);
    if (!holder) {
        return;
    }
    // Has to be set before the calls below, which need the player.
    audioMngr = holder->GetComponent<AudioManager>();
    // With 0 these three neither toggle nor click; they bring the buttons in line with the state
    // carried over from earlier scenes.
    BGMControl(0);
    SoundControl(0);
    VoiceControl(0);
    // The player survives from the first scene with that scene's music; each scene asks for its own.
    if (sceneBGMId >= 0) {
        // The default of -1 skips this and lets the music run on, while 0 is a valid tune.
        ChangeBGM(sceneBGMId);
    }
    // The bubbles of a scene show before the player is found; their lines are said now.
    SayWaitingLine();
}

} // namespace sudsy
