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
    EXPECT_EQ(Shown("Answer"), "_ _ _");
    gate_->Press(digits[0]);
    gate_->Press(digits[1]);
    EXPECT_EQ(Shown("Answer"), std::to_string(digits[0]) + " " + std::to_string(digits[1]) + " _");
    EXPECT_EQ(Opened(), 0u);
    gate_->Press(digits[2]);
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
    EXPECT_EQ(Shown("Answer"), "_ _ _");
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
