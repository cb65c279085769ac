#include "flow/parental_gate.h"

#include <utility>

#include "core/settings_manager.h"
#include "platform/log/log.h"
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
        .field("question", &Self::question)
        .field("answer", &Self::answer)
        .field("passed", &Self::passed)
        .method("Ask", &Self::Ask)
        .method("AskFor", &Self::AskFor)
        .method("Press", &Self::Press)
        .method("Close", &Self::Close);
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
