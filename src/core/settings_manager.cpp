#include "core/settings_manager.h"

#include <string>

#include "core/log_once.h"
#include "core/missed_drop.h"
#include "core/pref_keys.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace sudsy {
namespace {

constexpr const char* kAudioTag = "Audio";
constexpr float kPanelMoveSeconds = 0.8f;
constexpr float kFindPlayerDelay = 0.3f;
constexpr float kSpinDegreesPerFrame = 5.0f;

} // namespace

Ref<SettingsManager> SettingsManager::Instance;

void SettingsManager::describe(TypeInfo<SettingsManager>& t) {
    t.field("popup", &SettingsManager::popup)
        .field("BGMSlider", &SettingsManager::BGMSlider)
        .field("soundSlider", &SettingsManager::soundSlider)
        .field("VibrateToggle", &SettingsManager::VibrateToggle)
        .field("TutorialToggle", &SettingsManager::TutorialToggle)
        .field("settingsBtn", &SettingsManager::settingsBtn)
        .field("btnsMask", &SettingsManager::btnsMask)
        .field("btns", &SettingsManager::btns)
        .field("bgmBtn", &SettingsManager::bgmBtn)
        .field("soundBtn", &SettingsManager::soundBtn)
        .field("btnSprs", &SettingsManager::btnSprs)
        .field("audioMngr", &SettingsManager::audioMngr)
        .field("sceneBGMId", &SettingsManager::sceneBGMId, -1)
        .field("rotSpeed", &SettingsManager::rotSpeed, 0.0f)
        .field("isSettingsOpen", &SettingsManager::isSettingsOpen, false)
        .field("isRotating", &SettingsManager::isRotating, false)
        .method("BtnClickSnd", &SettingsManager::BtnClickSnd)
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
        .method("PlayAtOnce", &SettingsManager::PlayAtOnce)
        .method("PlayAtOnce1", &SettingsManager::PlayAtOnce1)
        .method("StopSounds", &SettingsManager::StopSounds)
        .method("PlayBGM", &SettingsManager::PlayBGM)
        .method("PauseBGM", &SettingsManager::PauseBGM)
        .method("ChangeBGM", &SettingsManager::ChangeBGM)
        .method("TryAgainSnd", &SettingsManager::TryAgainSnd)
        .method("SettingsControl", &SettingsManager::SettingsControl)
        .method("BGMControl", &SettingsManager::BGMControl)
        .method("SoundControl", &SettingsManager::SoundControl)
        .method("VolumeControl", &SettingsManager::VolumeControl)
        .method("BGMVolumeControl", &SettingsManager::BGMVolumeControl)
        .method("SoundVolumeControl", &SettingsManager::SoundVolumeControl)
        .method("vibrateToggleControl", &SettingsManager::vibrateToggleControl)
        .method("TutorialToggleControl", &SettingsManager::TutorialToggleControl)
        .method("GotoHome", &SettingsManager::GotoHome)
        .method("GotoMenu", &SettingsManager::GotoMenu)
        .method("GotoRestart", &SettingsManager::GotoRestart)
        .method("GetAudioManager", &SettingsManager::GetAudioManager)
        .method("HideMask", &SettingsManager::HideMask)
        .method("EnableSettingsBtn", &SettingsManager::EnableSettingsBtn);
}

void SettingsManager::Awake() {
    Instance = this;
}

void SettingsManager::Start() {
    Instance = this;
    if (GameObject* p = popup.get()) {
        p->SetActive(false);
    }
    Invoke("GetAudioManager", kFindPlayerDelay);
}

void SettingsManager::Update() {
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
void SettingsManager::TryAgainSnd() {
    if (AudioManager* player = Player()) {
        player->PlayNamedOnce(MissedDrop::kSoundClip);
    }
}

void SettingsManager::FireSnd() {
    PlaySource(&AudioManager::fireSrc);
}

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
        LogErrorOnce("SettingsManager on '" + GetGameObject().Path() + "': settingsBtn has no Button");
        return;
    }
    button->SetEnabled(enabled);
}

void SettingsManager::SettingsControl() {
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

void SettingsManager::EnableSettingsBtn() {
    EnableSettingsButton(true);
    isRotating = false;
}

void SettingsManager::HideMask() {
    if (GameObject* mask = btnsMask.get()) {
        mask->SetActive(false);
    }
}

void SettingsManager::ShowButton(const Ref<GameObject>& button, bool on, std::size_t onSprite) {
    // A facade without the panel (a scene that only plays sounds) has no buttons to show.
    if (!button) {
        return;
    }
    Image* image = button->GetComponent<Image>();
    if (!image) {
        LogErrorOnce("SettingsManager on '" + GetGameObject().Path() + "': an on/off button has no Image");
        return;
    }
    // btnSprs is configuration: too short an array stops the step, as any configured array does.
    image->sprite = btnSprs.at(on ? onSprite : onSprite + 1);
}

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
    Prefs::SetFloat(PrefKeys::kSoundVolume, volume);
    if (AudioManager* player = Player()) {
        player->soundVolume = volume;
        player->SoundVolumeControl();
    }
}

void SettingsManager::vibrateToggleControl() {
    if (Toggle* toggle = VibrateToggle.get()) {
        Prefs::SetInt(PrefKeys::kVibrate, toggle->IsOn() ? 1 : 0);
    }
}

void SettingsManager::TutorialToggleControl() {
    if (Toggle* toggle = TutorialToggle.get()) {
        Prefs::SetInt(PrefKeys::kMiniTutor, toggle->IsOn() ? 1 : 0);
    }
}

void SettingsManager::GotoHome(int) {
    SceneManager::LoadScene("Home");
}

void SettingsManager::GotoMenu(int) {
    SceneManager::LoadScene("Shop");
}

void SettingsManager::GotoRestart() {
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void SettingsManager::GetAudioManager() {
    GameObject* holder = GameObject::FindWithTag(kAudioTag);
    if (!holder) {
        return;
    }
    audioMngr = holder->GetComponent<AudioManager>();
    BGMControl(0);
    SoundControl(0);
    // The player survives from the first scene with that scene's music; each scene asks for its own.
    if (sceneBGMId >= 0) {
        ChangeBGM(sceneBGMId);
    }
}

} // namespace sudsy
