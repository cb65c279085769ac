#include "flow/parental_gate.h"

#include <utility>

#include "core/settings_manager.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

constexpr std::array<const char*, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};

} // namespace

void ParentalGate::describe(TypeInfo<ParentalGate>& t) {
    using Self = ParentalGate;
    t.field("panel", &Self::panel)
        .doc("The full-screen backdrop, inactive until asked; it takes every touch while it is shown.")
        .field("question", &Self::question)
        .doc("Shows the digits asked for, in words.")
        .field("answer", &Self::answer)
        .doc("Shows the digits tapped so far.")
        .field("passed", &Self::passed)
        .doc("The way out's own action, fired once the question is answered.")
        .method("Ask", &Self::Ask)
        .doc("Opens the gate with a new question; ignored while it is open.")
        .method("AskFor", &Self::AskFor)
        .doc("Ask, and hand the number on to the bindings of `passed` that carry no argument of their own.")
        .method("Press", &Self::Press)
        .doc("A number button: a wrong digit closes the gate without passing.")
        .method("Close", &Self::Close)
        .doc("The way back: closes without passing.")
        .about("The grown-up question in front of a way out of the game: three digits in words, tapped on the "
               "number buttons in that order.");
}

bool ParentalGate::IsOpen() const {
    const GameObject* backdrop = panel.get();
    return backdrop != nullptr && backdrop->ActiveSelf();
}

void ParentalGate::Ask() {
    Open(Value{});
}

void ParentalGate::AskFor(int n) {
    Open(Value(n));
}

void ParentalGate::Open(Value value) {
    GameObject* backdrop = panel.get();
    if (backdrop == nullptr) {
        // Without its panel the gate cannot ask: the way out stays shut rather than open unasked.
        Log::Error("ParentalGate: panel Not Set on '" + GetGameObject().Path() + "'; the way out stays shut");
        return;
    }
    if (backdrop->ActiveSelf()) {
        return;
    }
    for (int& digit : digits) {
        digit = Random::Range(0, 10);
    }
    tapped = 0;
    pending = std::move(value);
    if (Text* text = question.get()) {
        text->text = "Tap these numbers:\n" + Question();
    }
    ShowAnswer();
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->BtnClickSnd();
    }
    backdrop->SetActive(true);
    Log::Debug("ParentalGate: '" + GetGameObject().Name() + "' asks");
}

std::string ParentalGate::Question() const {
    std::string words;
    for (const int digit : digits) {
        words += (words.empty() ? "" : ", ") + std::string(kWords.at(static_cast<std::size_t>(digit)));
    }
    return words;
}

void ParentalGate::Press(int digit) {
    if (!IsOpen()) {
        return;
    }
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->BtnClickSnd();
    }
    if (digit != digits.at(static_cast<std::size_t>(tapped))) {
        Log::Debug("ParentalGate: '" + GetGameObject().Name() + "' refused a wrong digit");
        Close();
        return;
    }
    ++tapped;
    ShowAnswer();
    if (tapped < static_cast<int>(digits.size())) {
        return;
    }
    // Closed first: the way out may load another scene or come back to this gate.
    Close();
    const Value value = std::exchange(pending, Value{});
    passed.Invoke(value);
}

void ParentalGate::Close() {
    tapped = 0;
    if (GameObject* backdrop = panel.get()) {
        backdrop->SetActive(false);
    }
}

void ParentalGate::ShowAnswer() {
    Text* text = answer.get();
    if (text == nullptr) {
        return;
    }
    text->text.clear();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        text->text += (i == 0 ? "" : " ") + (static_cast<int>(i) < tapped ? std::to_string(digits[i]) : "_");
    }
}

} // namespace sudsy
