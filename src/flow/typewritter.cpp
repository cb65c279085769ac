#include "flow/typewritter.h"

#include <cmath>

#include "behaviours/lip_control.h"
#include "core/settings_manager.h"
#include "flow/popupchange.h"
#include "platform/data/config_check.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

constexpr const char* kSettingPanel = "SettingPanel";
// The typing sound repeats every this many frames' worth of time.
constexpr float kSoundFrames = 10.0f;
constexpr float kNominalFrame = 1.0f / 60.0f;

} // namespace

void Typewritter::describe(TypeInfo<Typewritter>& t) {
    t.field("Dialogues", &Typewritter::Dialogues)
        .doc("the lines, typed one at a time")
        .field("DialogueKeys", &Typewritter::DialogueKeys)
        .doc("keys of the strings table, one per line; when given, the lines are their texts in the current language")
        .field("InfoTxt", &Typewritter::InfoTxt)
        .doc("the label the words are typed into")
        .field("wordsPerSecond", &Typewritter::wordsPerSecond, 2.0f)
        .doc("typing speed (scaled time)")
        .field("StartOnPlay", &Typewritter::StartOnPlay, true)
        .doc("types the first line when it starts")
        .field("EnableSound", &Typewritter::EnableSound, false)
        .doc("plays the typing sound while typing")
        .field("TypeSoundIndex", &Typewritter::TypeSoundIndex, 0)
        .doc("One-shot clip index of the typing sound.")
        .field("lipCtrl", &Typewritter::lipCtrl)
        .doc("Optional; switched per line in a conversation.")
        .field("continueBtn", &Typewritter::continueBtn)
        .doc("shown after a line while lines remain")
        .field("NextBtn", &Typewritter::NextBtn)
        .doc("shown after the last line")
        .field("isConversation", &Typewritter::isConversation, false)
        .doc("the speaker changes per line through pop")
        .field("pop", &Typewritter::pop)
        .doc("the speaker switcher of a conversation")
        .method("StartTyping", &Typewritter::StartTyping)
        .doc("Types line InfoStep; after the last line it does nothing (logged).")
        .method("typeSound", &Typewritter::typeSound)
        .doc("The repeating typing sound, called by name.")
        .findsObject(kSettingPanel, "the settings panel, whose SettingsManager plays the typing sound")
        .about(
            "Types dialogue lines word by word (wordsPerSecond, in scaled time) with a repeating typing sound and a "
            "talking mouth. After a line the continue button is shown while lines remain, the next button after the "
            "last one; the continue button calls StartTyping for the next line. In a conversation `pop` switches "
            "the speaker per line. With `DialogueKeys` the lines are those texts of the strings table, in the current "
            "language, and a switch of language shows the line on screen in the new one.");
}

void Typewritter::validate(const Typewritter& c, ConfigCheck& check) {
    for (std::size_t i = 0; i < c.DialogueKeys.size(); ++i) {
        check.TextKey("DialogueKeys[" + std::to_string(i) + "]", c.DialogueKeys[i]);
    }
}

void Typewritter::Awake() {
    if (DialogueKeys.empty()) {
        return;
    }
    ReadLines();
    m_language = Strings::OnLanguageChanged([this] {
        ReadLines();
        // The line on screen (being typed, or the last one said) goes on in the new language.
        const int shown = istyping ? InfoStep : InfoStep - 1;
        if (shown < 0 || shown >= static_cast<int>(Dialogues.size())) {
            return;
        }
        fullText = Dialogues[static_cast<std::size_t>(shown)];
        if (Text* label = InfoTxt.get()) {
            label->FitAs(fullText);
            if (!istyping) {
                label->text = fullText;
            }
        }
    });
}

void Typewritter::ReadLines() {
    Dialogues.clear();
    for (const std::string& key : DialogueKeys) {
        Dialogues.push_back(Strings::Get(key));
    }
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
    if (Text* label = InfoTxt.get()) {
        // The label shows the typed words from now on, at the size the whole line fits; its key names the line
        // (the typing keeps the words on screen, this component follows a switch of language).
        const auto line = static_cast<std::size_t>(InfoStep);
        label->textKey = line < DialogueKeys.size() ? DialogueKeys[line] : std::string();
        label->FitAs(fullText);
    }
    // A line from the strings table is said while it is typed.
    if (SettingsManager* sound = settingsMngr.get();
        sound != nullptr && static_cast<std::size_t>(InfoStep) < DialogueKeys.size()) {
        sound->SpeakLine(DialogueKeys[static_cast<std::size_t>(InfoStep)]);
    }
    istyping = true;
    timeElapsed = 0.0f;
    CancelInvoke("typeSound");
    // A line started in a frame that took no game time (paused, or the first after a load) clicks as at 60 frames
    // a second rather than in every frame.
    const float frame = Time::DeltaTime() > 0.0f ? Time::DeltaTime() : kNominalFrame;
    InvokeRepeating("typeSound", 0.0f, kSoundFrames * frame);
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
