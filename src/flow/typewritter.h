#pragma once

#include <string>
#include <vector>

#include "platform/lang/strings.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class ConfigCheck;
class GameObject;
class LipControl;
class Popupchange;
class SettingsManager;
class Text;

// Types dialogue lines word by word (wordsPerSecond, in scaled time) with a repeating typing sound and a talking
// mouth. After a line the continue button is shown while lines remain, the next button after the last one; the
// continue button calls StartTyping for the next line. In a conversation `pop` switches the speaker per line.
class Typewritter : public Component {
public:
    static void describe(TypeInfo<Typewritter>& t);
    static void validate(const Typewritter& c, ConfigCheck& check);

    std::vector<std::string> Dialogues;
    // Keys of the strings table, one per line; when given, they replace Dialogues.
    std::vector<std::string> DialogueKeys;
    Ref<Text> InfoTxt;
    float wordsPerSecond = 2.0f;
    bool StartOnPlay = true;
    bool EnableSound = false;
    // One-shot clip index of the typing sound.
    int TypeSoundIndex = 0;
    // Optional; switched per line in a conversation.
    Ref<LipControl> lipCtrl;
    Ref<GameObject> continueBtn;
    Ref<GameObject> NextBtn;
    bool isConversation = false;
    Ref<Popupchange> pop;

    // State.
    // The SettingsManager of the object named "SettingPanel", found at start; without it there is no sound.
    Ref<SettingsManager> settingsMngr;
    std::string fullText;
    std::string textShownOnScreen;
    float timeElapsed = 0.0f;
    bool istyping = false;
    // The current line.
    int InfoStep = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Types line InfoStep; after the last line it does nothing (logged).
    void StartTyping();
    // The repeating typing sound, called by name.
    void typeSound();

    // The first n words of `line`: the text before its n-th blank (empty for n <= 0), or the whole line with
    // `complete` set when it has fewer than n blanks.
    static std::string FirstWords(const std::string& line, int n, bool& complete);

private:
    void EndLine();
    void ReadLines();

    Strings::Listener m_language;
};

} // namespace sudsy
