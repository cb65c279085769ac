/*
 * Types dialogue word by word in a test world and checks the label, the buttons, the sounds and
 * the mouths as the frames go by. LoadWriter builds one scene with the writer, its label, a bubble
 * and two mouths, waits for the sound facade and clears the recorded sounds, so the tests count
 * only their own plays. Each StartTyping call asks for the next line, and advancing the world then
 * types it. Popupchange sits on the writer's object and joins in only when a test links the two.
 */
#include "flow/typewritter.h"

#include <gtest/gtest.h>

#include "behaviours/lip_control.h"
#include "flow/popupchange.h"
#include "flow_test_support.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

using namespace flow_test;

const Json kMouth = {"art/char_mouth_closed.svg", "art/char_mouth_half.svg", "art/char_mouth_open.svg"};

// A mouth is an Image whose sprite is changed by the LipControl on the same object, which draws on
// the three pictures of kMouth.
Json Lip(const std::string& id) {
    return Obj(id, {{"components",
                     {{{"type", "Image"}}, {{"type", "LipControl"}, {"isScriptControl", true}, {"sprs0", kMouth}}}}});
}

class TypewritterTest : public ::testing::Test {
protected:
    Typewritter& LoadWriter(const std::vector<std::string>& lines, Json extra = Json::object()) {
        // StartOnPlay is off so that the 0.35 s wait below types nothing and the first line begins
        // with the test's own StartTyping.
        Json writer = {{"type", "Typewritter"},     {"Dialogues", lines},
                       {"InfoTxt", RefTo("label")}, {"StartOnPlay", false},
                       {"EnableSound", true},       {"TypeSoundIndex", 1},
                       {"lipCtrl", RefTo("lip0")},  {"continueBtn", RefTo("continue")},
                       {"NextBtn", RefTo("next")}};
        // update overwrites keys that are already there and adds the rest, so a test names only
        // the settings in which it differs.
        writer.update(extra);
        Json popup = {{"type", "Popupchange"},
                      {"popup", RefTo("bubble")},
                      {"lips", Refs({"lip0", "lip1"})},
                      {"popupSpr", {"art/char_closed_eyes.svg", "art/char_eyelid_open.svg"}},
                      {"characterOrder", {1, 0, 1}}};
        EXPECT_TRUE(Load(w, Scene({Obj("Writer", {{"components", {writer, popup}}}),
                                   Obj("label", {{"components", {{{"type", "Text"}}}}}),
                                   Obj("bubble", {{"components", {{{"type", "Image"}}}}}), Lip("lip0"), Lip("lip1"),
                                   Obj("continue", {{"active", false}}), Obj("next", {{"active", false}})})));
        // The sound facade finds its player 0.3 s after it starts.
        w.Advance(0.35);
        AudioRecorder::Clear();
        return *Find(w, "Writer")->GetComponent<Typewritter>();
    }

    const std::string& Shown() { return Find(w, "label")->GetComponent<Text>()->text; }
    bool Active(const std::string& name) { return Find(w, name)->ActiveSelf(); }

    test::TestWorld w;
};

TEST_F(TypewritterTest, TypesTwoWordsASecondThenEndsTheLineAndItsSound) {
    Typewritter& writer = LoadWriter({"one two three", "four"});
    writer.StartTyping();
    // Frames of 1/60 s: the n-th word appears after n * 30 frames.
    const std::pair<int, const char*> expected[] = {{29, ""},       {2, "one"},      {28, "one"},
                                                    {2, "one two"}, {28, "one two"}, {2, "one two three"}};
    // The frame counts add up to 29, 31, 59, 61, 89 and 91, so each word is checked one frame
    // before and one frame after it is due at 30, 60 and 90.
    for (const auto& [frames, text] : expected) {
        w.Step(frames);
        EXPECT_EQ(Shown(), text) << "after " << writer.timeElapsed << " s";
    }
    EXPECT_FALSE(writer.istyping);
    EXPECT_EQ(writer.InfoStep, 1);
    EXPECT_TRUE(Active("continue"));
    EXPECT_FALSE(Active("next"));
    const int sounds = Plays("specialSrc1");
    // 91 frames with a sound every 10 make about nine, and the bound of 8 leaves room for where
    // the counting starts.
    EXPECT_GE(sounds, 8) << "every 10 frames while typing";
    w.Advance(1.0);
    EXPECT_EQ(Plays("specialSrc1"), sounds) << "the typing sound stops with the line";

    writer.StartTyping();
    EXPECT_FALSE(Active("continue"));
    // One click in total over both StartTyping calls, and the continue button is gone before
    // another frame has run.
    EXPECT_EQ(Plays("btnClickSrc"), 1);
    // The only word is due after 0.5 s, so 0.6 s is enough to finish the line.
    w.Advance(0.6);
    EXPECT_EQ(Shown(), "four");
    EXPECT_FALSE(Active("continue"));
    EXPECT_TRUE(Active("next")) << "after the last line";

    // A call past the last line must leave the writer idle and report an error.
    writer.StartTyping();
    EXPECT_FALSE(writer.istyping) << "there is no third line";
    EXPECT_FALSE(w.Errors().empty());
}

TEST_F(TypewritterTest, ALineStartedInAFrameThatTookNoTimeClicksEveryTenFrames) {
    Typewritter& writer = LoadWriter({"one two three four"});
    // At time scale 0 the step has a delta time of zero, so StartTyping runs in a frame without
    // length. The interval between sounds must still come out near ten frames: 60 frames then give
    // about six plays, hence the bounds 5 and 7.
    Time::SetTimeScale(0.0f);
    w.Step();
    writer.StartTyping();
    Time::SetTimeScale(1.0f);
    w.Step(60);
    EXPECT_TRUE(w.Errors().empty()) << testing::PrintToString(w.Errors());
    EXPECT_LE(Plays("specialSrc1"), 7) << "not in every frame";
    EXPECT_GE(Plays("specialSrc1"), 5);
}

TEST_F(TypewritterTest, TheNextLineAskedForWhileTypingFinishesTheOneBefore) {
    Typewritter& writer = LoadWriter({"one two three", "four five", "six"});
    writer.StartTyping();
    // After 0.6 s only the first of three words is due, so the next StartTyping lands in the
    // middle of the line.
    w.Advance(0.6);
    writer.StartTyping();
    EXPECT_EQ(writer.InfoStep, 1) << "the first line counts as said";
    EXPECT_EQ(writer.fullText, "four five");
    w.Advance(1.5);
    EXPECT_EQ(Shown(), "four five");
    writer.StartTyping();
    w.Advance(1.0);
    EXPECT_EQ(Shown(), "six");
    EXPECT_TRUE(Active("next"));
}

TEST_F(TypewritterTest, AConversationSwitchesBubbleAndMouthPerLine) {
    // pop refers to the writer's own object, where Popupchange lives; with isConversation set,
    // each StartTyping also picks the speaker.
    Typewritter& writer =
        LoadWriter({"a b", "c d", "e f", "g h"}, {{"isConversation", true}, {"pop", RefTo("Writer")}});
    Popupchange& pop = *Find(w, "Writer")->GetComponent<Popupchange>();
    Image& bubble = *Find(w, "bubble")->GetComponent<Image>();
    LipControl* lips[] = {Find(w, "lip0")->GetComponent<LipControl>(), Find(w, "lip1")->GetComponent<LipControl>()};
    Image* mouths[] = {Find(w, "lip0")->GetComponent<Image>(), Find(w, "lip1")->GetComponent<Image>()};
    // Both mouths are loaded from the same three paths, so the pictures held by lip0 serve for
    // comparing either speaker.
    const auto& half = lips[0]->sprs0[1];
    const auto& rest = lips[0]->sprs0[0];
    // characterOrder {1, 0, 1}; the last speaker keeps talking after it.
    const int speakers[] = {1, 0, 1, 1};
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const int speaker = speakers[line];
        writer.StartTyping();
        EXPECT_EQ(writer.lipCtrl.get(), lips[speaker]);
        EXPECT_EQ(bubble.sprite, pop.popupSpr[static_cast<std::size_t>(speaker)]);
        // Two words take 1 s, so 0.15 s is well inside the line and the further 1 s, at 1.15 s, is
        // past its end.
        w.Advance(0.15);
        EXPECT_EQ(mouths[speaker]->sprite, half) << "the speaker talks";
        EXPECT_NE(mouths[1 - speaker]->sprite, half) << "the other one does not";
        w.Advance(1.0);
        EXPECT_FALSE(writer.istyping);
        EXPECT_EQ(mouths[speaker]->sprite, rest) << "the mouth closes with the line";
    }
    // The count stops at the three entries of characterOrder although four lines were spoken.
    EXPECT_EQ(pop.charcount, 3);
}

// Lines named by keys follow a switch of language: the line being typed goes on in the new one, a finished line is
// shown whole in it.
TEST_F(TypewritterTest, LinesNamedByKeysFollowASwitchOfLanguage) {
    // Dialogues starts empty and is filled from the keys in the current language, which the check
    // below pins down before anything is typed.
    Typewritter& writer = LoadWriter(
        {}, {{"DialogueKeys", {"instruction.workshop.build", "instruction.workshop.paint"}}, {"wordsPerSecond", 4.0}});
    ASSERT_EQ(writer.Dialogues, (std::vector<std::string>{"Build the scooter!", "Paint it red!"}));
    writer.StartTyping();
    EXPECT_EQ(Find(w, "label")->GetComponent<Text>()->textKey, "instruction.workshop.build");
    // At 4 words per second a word is due every 15 frames, so 20 frames show the first and the
    // second waits for frame 30.
    w.Step(20);
    EXPECT_EQ(Shown(), "Build");
    ASSERT_TRUE(Strings::SetLanguage("de"));
    w.Advance(2.0);
    EXPECT_EQ(Shown(), "Bau den Roller zusammen!");
    writer.StartTyping();
    w.Advance(2.0);
    EXPECT_EQ(Shown(), "Mal ihn rot an!");
    ASSERT_TRUE(Strings::SetLanguage("fr"));
    // No frame runs between the switch and this check, so a finished line has to change within
    // SetLanguage itself.
    EXPECT_EQ(Shown(), "Peins-la en rouge\u00a0!");
    // The language is shared by the whole process, so tests that run later need English back.
    Strings::SetLanguage(Strings::kEnglish);
}

} // namespace
} // namespace sudsy
