#pragma once

#include <array>
#include <string>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Text;

// The grown-up question in front of every way out of the game (a link, the reset of all progress). Asking opens
// `panel`, a full-screen backdrop that takes every touch while it is shown, with a fresh question: four digits
// written as words ("Tap these numbers: five, two, eight, one"), to be tapped on the number buttons in that order. A
// child who cannot read yet has one chance in ten thousand per try (three digits let a robot hammering the buttons
// through about once in half a million taps): a wrong digit closes the gate and nothing happens.
// The right four digits close it and fire `passed`, the way out's own action. Each opening asks a new question,
// drawn from the game's random source (`--seed` repeats it); Close is the way back.
//
// A finger that keeps tapping would get through by chance in the end, so after three wrong answers in a row every
// gate of the game waits before it takes an answer again: 30 s, doubling with each further wrong answer up to
// 15 min. Asked while waiting, a gate opens with a line that says so and its number buttons only close it; a right
// answer ends the waiting. The count is kept for the game's run (not stored): starting the game afresh clears it.
//
// One gate per way out; a gate in front of several (the icons of the more-games panel) is asked with AskFor(n),
// and `passed` hands n to its bindings that carry no argument of their own.
class ParentalGate : public Component {
public:
    static void describe(TypeInfo<ParentalGate>& t);

    // The backdrop, inactive until asked.
    Ref<GameObject> panel;
    // The question and the digits tapped so far.
    Ref<Text> question;
    Ref<Text> answer;
    // The way out's action, fired once the question is answered.
    Event passed;

    // State: the digits asked for, how many are tapped, the value `passed` hands on.
    std::array<int, 4> digits{};
    int tapped = 0;
    Value pending;

    // Opens the gate with a new question; ignored while it is open.
    void Ask();
    // Ask, and hand n to `passed`.
    void AskFor(int n);
    // A number button.
    void Press(int digit);
    // The way back: closes without passing.
    void Close();

    bool IsOpen() const;
    // Seconds of real time before the gates take an answer again; 0 when they take one now.
    static double WaitLeft();
    // The words of the digits asked for, as the question shows them.
    std::string Question() const;

    static constexpr int kFreeWrongAnswers = 3;
    static constexpr double kFirstWait = 30.0;
    static constexpr double kLongestWait = 15.0 * 60.0;

private:
    void Open(Value value);
    static void CountWrongAnswer();
    void ShowAnswer();
};

} // namespace sudsy
