#include "flow/parental_gate.h"

#include <set>

#include <gtest/gtest.h>

#include "flow/rate_us_control.h"
#include "flow_test_support.h"
#include "platform/device/url_opener.h"
#include "platform/ui/text.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

using namespace flow_test;

// The rating link behind a gate, its backdrop closed, the opener recording.
class ParentalGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::SetRecording(true);
        Random::Seed(11);
        Json gate = {{"type", "ParentalGate"},
                     {"panel", RefTo("Backdrop")},
                     {"question", {{"object", RefTo("Question")}, {"component", "Text"}}},
                     {"answer", {{"object", RefTo("Answer")}, {"component", "Text"}}},
                     {"passed", {{{"target", RefTo("Rate")}, {"component", "RateUsControl"}, {"method", "RateUs"}}}}};
        Json text = {{"components", {{{"type", "Text"}}}}};
        ASSERT_TRUE(Load(w, Scene({Obj("Rate", {{"components", {{{"type", "RateUsControl"}}}}}),
                                   Obj("Gate", {{"components", {gate}}}),
                                   Obj("Backdrop", {{"active", false},
                                                    {"components", {{{"type", "Image"}}}},
                                                    {"children", {Obj("Question", text), Obj("Answer", text)}}})})));
        w.Step();
        gate_ = Find(w, "Gate")->GetComponent<ParentalGate>();
    }
    void TearDown() override { UrlOpener::SetRecording(false); }

    std::string Shown(const std::string& name) { return Find(w, name)->GetComponent<Text>()->text; }
    std::size_t Opened() const { return UrlOpener::Recorded().size(); }

    test::TestWorld w;
    ParentalGate* gate_ = nullptr;
};

TEST_F(ParentalGateTest, TheDigitsAskedForInWordsPassOnceAndCloseTheGate) {
    gate_->Ask();
    ASSERT_TRUE(gate_->IsOpen());
    const auto digits = gate_->digits;
    EXPECT_EQ(Shown("Question"), "Tap these numbers:\n" + gate_->Question());
    EXPECT_EQ(Shown("Answer"), "_ _ _ _");
    gate_->Press(digits[0]);
    gate_->Press(digits[1]);
    EXPECT_EQ(Shown("Answer"), std::to_string(digits[0]) + " " + std::to_string(digits[1]) + " _ _");
    gate_->Press(digits[2]);
    EXPECT_EQ(Opened(), 0u);
    gate_->Press(digits[3]);
    EXPECT_FALSE(gate_->IsOpen());
    ASSERT_EQ(Opened(), 1u);
    EXPECT_EQ(UrlOpener::Recorded()[0].url.rfind(RateUsControl::kPrefix, 0), 0u);
    // Taps after the gate closed reach nothing.
    gate_->Press(digits[0]);
    EXPECT_EQ(Opened(), 1u);
}

// One wrong digit, wherever it comes, ends the try: nothing opens and the next try is a new question.
TEST_F(ParentalGateTest, AWrongDigitAnywhereClosesTheGateWithoutPassing) {
    for (int wrongAt = 0; wrongAt < 3; ++wrongAt) {
        SCOPED_TRACE(wrongAt);
        gate_->Ask();
        const auto digits = gate_->digits;
        for (int i = 0; i < wrongAt; ++i) {
            gate_->Press(digits[static_cast<std::size_t>(i)]);
        }
        gate_->Press((digits[static_cast<std::size_t>(wrongAt)] + 1) % 10);
        EXPECT_FALSE(gate_->IsOpen());
        // The rest of the right answer, tapped on a closed gate, does not finish it.
        for (std::size_t i = static_cast<std::size_t>(wrongAt); i < digits.size(); ++i) {
            gate_->Press(digits[i]);
        }
        EXPECT_EQ(Opened(), 0u);
    }
}

TEST_F(ParentalGateTest, TheWayBackClosesWithoutPassingAndTheNextTryStartsAfresh) {
    gate_->Ask();
    const auto digits = gate_->digits;
    gate_->Press(digits[0]);
    gate_->Press(digits[1]);
    gate_->Close();
    EXPECT_FALSE(gate_->IsOpen());
    gate_->Ask();
    EXPECT_EQ(gate_->tapped, 0);
    EXPECT_EQ(Shown("Answer"), "_ _ _ _");
    EXPECT_EQ(Opened(), 0u);
}

// Every opening asks again, from the game's random source: the same seed asks the same questions.
TEST_F(ParentalGateTest, EachOpeningAsksANewQuestionThatTheSeedRepeats) {
    auto questions = [&] {
        std::vector<std::string> asked;
        for (int i = 0; i < 8; ++i) {
            gate_->Ask();
            asked.push_back(gate_->Question());
            gate_->Close();
        }
        return asked;
    };
    Random::Seed(5);
    const auto first = questions();
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 4u);
    Random::Seed(5);
    EXPECT_EQ(questions(), first);
}

// A finger that keeps tapping: after three wrong answers in a row the gates wait, 30 s and then twice as long for
// each further wrong answer; meanwhile even the right digits pass nothing. A right answer ends the waiting.
TEST_F(ParentalGateTest, WrongAnswersInARowMakeTheGatesWaitLongerEachTime) {
    auto answerWrong = [&] {
        gate_->Ask();
        gate_->Press((gate_->digits[0] + 1) % 10);
    };
    auto answerRight = [&] {
        gate_->Ask();
        const auto digits = gate_->digits;
        for (const int digit : digits) {
            gate_->Press(digit);
        }
    };
    for (int i = 0; i < ParentalGate::kFreeWrongAnswers - 1; ++i) {
        answerWrong();
    }
    EXPECT_EQ(ParentalGate::WaitLeft(), 0.0);
    answerWrong();
    EXPECT_NEAR(ParentalGate::WaitLeft(), 30.0, 0.1);
    // Asked while waiting: it says so, and the right answer does not pass.
    answerRight();
    EXPECT_EQ(Opened(), 0u);
    gate_->Ask();
    EXPECT_EQ(Shown("Question"), "Too many wrong numbers.\nPlease wait a little.");
    gate_->Close();
    w.Advance(30.1, 0.25);
    answerWrong();
    EXPECT_NEAR(ParentalGate::WaitLeft(), 60.0, 0.1);
    w.Advance(60.1, 0.25);
    answerRight();
    EXPECT_EQ(Opened(), 1u);
    // The count starts again: the next wrong answers are free.
    answerWrong();
    EXPECT_EQ(ParentalGate::WaitLeft(), 0.0);
}

// However many wrong answers, the wait stays within a quarter of an hour, so a grown-up is never shut out for long.
TEST_F(ParentalGateTest, TheWaitNeverGrowsPastAQuarterOfAnHour) {
    for (int i = 0; i < 12; ++i) {
        w.Advance(ParentalGate::WaitLeft() + 0.1, 0.5);
        gate_->Ask();
        gate_->Press((gate_->digits[0] + 1) % 10);
    }
    EXPECT_NEAR(ParentalGate::WaitLeft(), 15 * 60.0, 0.1);
}

// A gate left without its panel keeps its way out shut and says so.
TEST_F(ParentalGateTest, AGateWithoutItsPanelKeepsTheWayOutShut) {
    gate_->panel = Ref<GameObject>();
    gate_->Ask();
    for (int digit = 0; digit < 10; ++digit) {
        gate_->Press(digit);
    }
    EXPECT_EQ(Opened(), 0u);
    EXPECT_TRUE(w.HasLog("ParentalGate: panel Not Set"));
}

} // namespace
} // namespace sudsy
