/*
 * Draws four random digits, shows them as words and compares each tap with the digit that is due.
 * Ask and AskFor both end in Open, which prepares the question and keeps the value to hand on.
 * Press counts the matches in tapped, and the fourth one closes the gate and fires passed. Wrong
 * digits go into one record shared by the gates, so a wait earned at one holds at the others.
 */
#include "flow/parental_gate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/settings_manager.h"
#include "platform/lang/strings.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

// The question and the digits' words, in the player's language.
constexpr const char* kQuestionKey = "gate.question";
// The digit itself is appended, so 5 is looked up as "gate.number.5".
constexpr const char* kNumberKey = "gate.number.";
// Shown instead of the question while the gates wait after wrong answers.
constexpr const char* kWaitKey = "gate.wait";

// Wrong answers in a row and the end of the wait, shared by every gate for the run of one engine.
struct WrongAnswers {
    // Compared by address to tell whose count this is; never read through.
    const Engine* engine = nullptr;
    int inARow = 0;
    // On the clock of Time::RealTimeSinceStart; 0 means no wait.
    double waitUntil = 0.0;
};

WrongAnswers& Wrong() {
    static WrongAnswers wrong;
    // Another engine (a new game, a test's world) starts with a clean count.
    if (wrong.engine != Engine::Current()) {
        // The members not named here fall back to their defaults, 0 wrong answers and no wait.
        wrong = WrongAnswers{Engine::Current()};
    }
    return wrong;
}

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
        .about("The grown-up question in front of a way out of the game: four digits in words, tapped on the "
               "number buttons in that order.");
}

double ParentalGate::WaitLeft() {
    return std::max(0.0, Wrong().waitUntil - Time::RealTimeSinceStart());
}

// The count is not reset when a wait runs out, so the next wrong answer doubles the wait: the
// third gives 30 s, the fourth 60, the seventh 480, and the eighth would give 960 but is held at
// 900.
void ParentalGate::CountWrongAnswer() {
    WrongAnswers& wrong = Wrong();
    if (++wrong.inARow < kFreeWrongAnswers) {
        return;
    }
    // Ten doublings already give 30 * 1024 s, far above kLongestWait, so this bound keeps the
    // power small without changing the result.
    const int doublings = std::min(wrong.inARow - kFreeWrongAnswers, 10);
    wrong.waitUntil = Time::RealTimeSinceStart() + std::min(kLongestWait, kFirstWait * std::pow(2.0, doublings));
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
        // The draws are independent, so a digit may come up twice.
        digit = Random::Range(0, 10);
    }
    tapped = 0;
    pending = std::move(value);
    if (Text* text = question.get()) {
        text->text = WaitLeft() > 0.0 ? Strings::Get(kWaitKey) : Strings::Get(kQuestionKey) + "\n" + Question();
    }
    ShowAnswer();
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->BtnClickSnd();
    }
    // Shown last, with its texts in place; from here on IsOpen lets Press through.
    backdrop->SetActive(true);
    Log::Debug("ParentalGate: '" + GetGameObject().Name() + "' asks");
}

std::string ParentalGate::Question() const {
    std::string words;
    for (const int digit : digits) {
        words += (words.empty() ? "" : ", ") + Strings::Get(kNumberKey + std::to_string(digit));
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
    // Checked before the digit is compared, so a tap during the wait neither counts as wrong nor
    // lengthens the wait.
    if (WaitLeft() > 0.0) {
        Log::Debug("ParentalGate: '" + GetGameObject().Name() + "' waits after wrong answers");
        Close();
        return;
    }
    // tapped is 0 to 3 here, because Open and Close set it back to 0 and the fourth match closes
    // the gate.
    if (digit != digits.at(static_cast<std::size_t>(tapped))) {
        Log::Debug("ParentalGate: '" + GetGameObject().Name() + "' refused a wrong digit");
        CountWrongAnswer();
        Close();
        return;
    }
    ++tapped;
    ShowAnswer();
    if (tapped < static_cast<int>(digits.size())) {
        return;
    }
    // Closed first: the way out may load another scene or come back to this gate.
    Wrong().inARow = 0;
    Close();
    // Taken out before the event fires, so a binding that asks this gate again can store a new
    // value without this call disturbing it.
    const Value value = std::exchange(pending, Value{});
    passed.Invoke(value);
}

// Leaves pending and the count of wrong answers alone; the next Open overwrites pending.
void ParentalGate::Close() {
    tapped = 0;
    if (GameObject* backdrop = panel.get()) {
        backdrop->SetActive(false);
    }
}

// Rebuilds the whole line each time: digits 5, 2, 8, 1 with two tapped give "5 2 _ _".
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
