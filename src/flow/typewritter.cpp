#include "flow/typewritter.h"

#include <cmath>

#include "behaviours/lip_control.h"
#include "core/settings_manager.h"
#include "flow/popupchange.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

constexpr const char* kSettingPanel = "SettingPanel";
// The typing sound repeats every this many frames' worth of time.
constexpr float kSoundFrames = 10.0f;

} // namespace

void Typewritter::describe(TypeInfo<Typewritter>& t) {
    t.field("Dialogues", &Typewritter::Dialogues)
        .field("InfoTxt", &Typewritter::InfoTxt)
        .field("wordsPerSecond", &Typewritter::wordsPerSecond, 2.0f)
        .field("StartOnPlay", &Typewritter::StartOnPlay, true)
        .field("EnableSound", &Typewritter::EnableSound, false)
        .field("TypeSoundIndex", &Typewritter::TypeSoundIndex, 0)
        .field("lipCtrl", &Typewritter::lipCtrl)
        .field("continueBtn", &Typewritter::continueBtn)
        .field("NextBtn", &Typewritter::NextBtn)
        .field("isConversation", &Typewritter::isConversation, false)
        .field("pop", &Typewritter::pop)
        .method("StartTyping", &Typewritter::StartTyping)
        .method("typeSound", &Typewritter::typeSound);
}

void Typewritter::Start() {
    if (GameObject* settings = GameObject::Find(kSettingPanel)) {
        settingsMngr = settings->GetComponent<SettingsManager>();
    }
    if (!settingsMngr) {
        Log::Info("Typewritter: no SettingsManager on \"SettingPanel\"; typing without sound");
    }
    // Scene files keep the key "type" for the component's type, so a speaker switcher cannot be given its
    // typewriter there: the typewriter that drives it hands itself over.
    if (Popupchange* speakers = pop.get(); speakers != nullptr && !speakers->type) {
        speakers->type = this;
    }
    if (StartOnPlay) {
        StartTyping();
    }
}

void Typewritter::StartTyping() {
    // The next line asked for while one is still being typed: that one is shown whole and counts as said, so the
    // lines keep up with whoever asks for them (an activity that moves on quickly) instead of repeating.
    if (istyping) {
        CancelInvoke("typeSound");
        if (Text* label = InfoTxt.get()) {
            label->text = fullText;
        }
        EndLine();
    }
    // Checked first: a line that does not exist must not leave the mouth talking or the button hidden.
    if (InfoStep < 0 || InfoStep >= static_cast<int>(Dialogues.size())) {
        Log::Error("Typewritter: no line " + std::to_string(InfoStep) + " to type (" +
                   std::to_string(Dialogues.size()) + " lines)");
        return;
    }
    if (isConversation) {
        if (Popupchange* speakers = pop.get()) {
            speakers->checkCharacter();
        }
    }
    if (GameObject* button = continueBtn.get(); button != nullptr && button->ActiveSelf()) {
        button->SetActive(false);
        if (SettingsManager* sound = settingsMngr.get()) {
            sound->BtnClickSnd();
        }
    }
    if (LipControl* lips = lipCtrl.get()) {
        lips->StartAnim();
    }
    textShownOnScreen.clear();
    fullText = Dialogues[static_cast<std::size_t>(InfoStep)];
    istyping = true;
    timeElapsed = 0.0f;
    CancelInvoke("typeSound");
    InvokeRepeating("typeSound", 0.0f, kSoundFrames * Time::DeltaTime());
}

void Typewritter::typeSound() {
    if (!EnableSound) {
        return;
    }
    if (SettingsManager* sound = settingsMngr.get()) {
        sound->PlayAtOnce(TypeSoundIndex);
    }
}

std::string Typewritter::FirstWords(const std::string& line, int n, bool& complete) {
    complete = false;
    int left = n;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            --left;
        }
        if (left <= 0) {
            return line.substr(0, i);
        }
    }
    complete = true;
    return line;
}

void Typewritter::Update() {
    if (!istyping) {
        return;
    }
    timeElapsed += Time::DeltaTime();
    const int words = static_cast<int>(std::floor(timeElapsed * wordsPerSecond));
    bool complete = false;
    textShownOnScreen = FirstWords(fullText, words, complete);
    if (complete) {
        CancelInvoke("typeSound");
        EndLine();
    }
    if (Text* label = InfoTxt.get()) {
        label->text = textShownOnScreen;
    }
}

void Typewritter::EndLine() {
    istyping = false;
    ++InfoStep;
    if (LipControl* lips = lipCtrl.get()) {
        lips->StopAnimation();
    }
    const bool more = InfoStep < static_cast<int>(Dialogues.size());
    if (GameObject* button = (more ? continueBtn : NextBtn).get()) {
        button->SetActive(true);
    }
}

} // namespace sudsy
