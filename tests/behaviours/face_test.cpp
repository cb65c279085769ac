/*
 * Checks eyelid animation and dream words by watching what the scene shows over game time. The
 * blink fixture loads one pair of eyes, translates the current sprite into a frame index and steps
 * in 2 ms frames until that index changes, which gives the times the tests compare with the
 * expected waits. The setup test looks at which sprites, position and scale a configuration
 * selects, and the dream test collects the words of two full rounds.
 */
#include "behaviours/dream_control.h"
#include "behaviours/eye_blink_control.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flow/flow_test_support.h"
#include "platform/prefs/prefs.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

using namespace flow_test;

// Closing order: first frame, second frame, shut.
const Json kEyelids = {"art/char_eyelid_open.svg", "art/char_eyelid_half.svg", "art/char_eyelid_closed.svg"};
// Fine frames, so that the waits of a blink are measured to within a few milliseconds.
constexpr double kDt = 0.002;

class EyeBlinkTest : public ::testing::Test {
protected:
    // `fields` is merged over the defaults, so a test names only what it changes. The pointers are
    // looked up after every load because the closing test loads twice and must watch the new eyes.
    void LoadEyes(Json fields) {
        Json blink = {{"type", "EyeBlinkControl"}, {"sprs0", kEyelids}};
        blink.update(fields);
        ASSERT_TRUE(Load(w, Scene({Obj("eyes", {{"components", {{{"type", "Image"}}, blink}}})}, false)));
        w.Step(1, kDt);
        eyes = Find(w, "eyes")->GetComponent<EyeBlinkControl>();
        image = Find(w, "eyes")->GetComponent<Image>();
    }

    // Index of the eyelid frame shown, -1 with the overlay off.
    int Frame() const {
        if (!image->Enabled()) {
            return -1;
        }
        for (int i = 0; i < 3; ++i) {
            if (image->sprite == eyes->sprs0[static_cast<std::size_t>(i)]) {
                return i;
            }
        }
        // A sprite outside the set gets a value of its own, so it fails a comparison instead of
        // passing for a hidden overlay.
        return -2;
    }

    // Steps until the shown frame changes (at most `limit` seconds); returns the time it changed.
    double UntilChange(double limit = 4.0) {
        // Running into the limit is not reported: the current time is returned either way, so
        // callers check Frame() or the length of the wait as well.
        const int before = Frame();
        const double end = Time::TimeSinceStart() + limit;
        while (Frame() == before && Time::TimeSinceStart() < end) {
            w.Step(1, kDt);
        }
        return Time::TimeSinceStart();
    }

    test::TestWorld w;
    EyeBlinkControl* eyes = nullptr;
    Image* image = nullptr;
};

TEST_F(EyeBlinkTest, BlinksForHalfASecondEveryTwoToThreeSeconds) {
    LoadEyes({{"isScriptControl", true}});
    EXPECT_EQ(Frame(), -1) << "the overlay starts hidden";
    double off = 0.0;
    for (int blink = 0; blink < 4; ++blink) {
        SCOPED_TRACE("blink " + std::to_string(blink));
        // The time returned is the first frame of the blink. For the first round the wait is
        // counted from game time 0, for later rounds from the moment the overlay went off.
        const double on = UntilChange();
        EXPECT_GE(on - off, 2.0 - 0.01);
        EXPECT_LE(on - off, 3.0 + 0.01);
        std::vector<int> frames{Frame()};
        while (Frame() != -1) {
            UntilChange();
            frames.push_back(Frame());
        }
        off = Time::TimeSinceStart();
        EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 1, 0, -1}));
        // From the first frame to hidden the five steps 0, 1, 2, 1, 0 take 0.55 s together; the
        // tolerance covers a few 2 ms frames of lateness.
        EXPECT_NEAR(off - on, 0.55, 0.015);
    }
}

TEST_F(EyeBlinkTest, ClosedEyesStayShutUntilOpenedThenBlinkingGoesOn) {
    for (bool scripted : {true, false}) {
        SCOPED_TRACE(scripted ? "blinking by itself, closed mid-blink" : "without a blink of its own");
        LoadEyes({{"isScriptControl", scripted}});
        if (scripted) {
            UntilChange();
            // Ten steps are 20 ms, short enough that the first eyelid frame is still up, so
            // CloseEye has to interrupt a blink that is under way.
            w.Step(10, kDt);
            ASSERT_EQ(Frame(), 0) << "mid-blink";
        }
        eyes->CloseEye();
        EXPECT_EQ(Frame(), 2);
        EXPECT_TRUE(eyes->isEyeClose);
        // Four seconds outlast the longest wait of 3 s plus a blink of 0.55 s, so a cycle that was
        // still running would have had time to change the frame.
        w.Advance(4.0, 0.01);
        EXPECT_EQ(Frame(), 2) << "held shut";

        eyes->OpenEye();
        const double opened = Time::TimeSinceStart();
        EXPECT_FALSE(eyes->isEyeClose);
        EXPECT_EQ(Frame(), 1);
        EXPECT_NEAR(UntilChange() - opened, 0.1, 0.01);
        EXPECT_EQ(Frame(), 0);
        const double off = UntilChange();
        EXPECT_EQ(Frame(), -1);
        // Opening runs the second half of a blink: frame 1 for 0.1 s, then frame 0 for 0.05 s,
        // then hidden.
        EXPECT_NEAR(off - opened, 0.15, 0.01);
        // This holds in both passes: after OpenEye the eyes blink on even if they were loaded with
        // isScriptControl off.
        const double next = UntilChange();
        EXPECT_EQ(Frame(), 0) << "the cycle goes on";
        EXPECT_GE(next - off, 2.0 - 0.01);
        EXPECT_LE(next - off, 3.0 + 0.01);
    }
}

TEST(EyeBlinkSetupTest, TheSetFollowsTheGradeOrTheConfiguredId) {
    struct Case {
        bool isEyeChange;
        int myId;
        int grade;
        int set;
    };
    // The grade is 3 both times and myId differs from it, so each case shows which of the two was
    // used: the grade gives set 3, the configured id gives set 1.
    const Case cases[] = {{true, 0, 3, 3}, {false, 1, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("expecting set " + std::to_string(c.set));
        test::TestWorld w;
        // Stored before the scene loads, so the grade is already there when the component starts.
        Prefs::SetInt("Grade", c.grade);
        std::vector<Json> objects;
        Json blink = {{"type", "EyeBlinkControl"}, {"isEyeChange", c.isEyeChange},
                      {"isBodyChange", true},      {"myId", c.myId},
                      {"body", RefTo("body")},     {"myPos", Refs(Ids("marker", 5))},
                      {"bodySprs", Json::array()}};
        for (int i = 0; i < 5; ++i) {
            // Each set shows its own shut frame; the markers stand apart.
            Json set = kEyelids;
            // Only the expected set holds the distinct shut sprite, and the body sprites follow
            // the same scheme, so picking another set shows up in the sprite name.
            set[2] = i == c.set ? "art/char_closed_eyes.svg" : "art/char_eyelid_closed.svg";
            blink["sprs" + std::to_string(i)] = set;
            objects.push_back(
                Obj("marker" + std::to_string(i), {{"position", {i, 2 * i, 0}}, {"scale", {i + 1, i + 1, 1}}}));
            blink["bodySprs"].push_back(i == c.set ? "art/char_hippo.svg" : "art/char_eyelid_open.svg");
        }
        objects.push_back(Obj("body", {{"components", {{{"type", "Image"}}}}}));
        objects.push_back(Obj("eyes", {{"components", {{{"type", "Image"}}, blink}}}));
        ASSERT_TRUE(Load(w, Scene(objects, false)));
        w.Step();
        GameObject& eyes = *Find(w, "eyes");
        const float n = static_cast<float>(c.set);
        // Marker i stands at (i, 2i) with scale i + 1: set 3 means position (3, 6, 0) and scale
        // (4, 4, 1).
        EXPECT_EQ(eyes.GetTransform().Position(), glm::vec3(n, 2 * n, 0));
        EXPECT_EQ(eyes.GetTransform().LocalScale(), glm::vec3(n + 1, n + 1, 1));
        EXPECT_EQ(Find(w, "body")->GetComponent<Image>()->sprite->Name(), "char_hippo");
        eyes.GetComponent<EyeBlinkControl>()->CloseEye();
        EXPECT_EQ(eyes.GetComponent<Image>()->sprite->Name(), "char_closed_eyes");
    }
}

TEST(DreamControlTest, WordsComeInOneShuffledOrderThatRepeats) {
    test::TestWorld w;
    const std::vector<std::string> words = {"sun", "moon", "star", "tree", "cloud"};
    Json dream = {{"type", "DreamControl"}, {"dream", RefTo("bubble")}, {"dreamTxt", RefTo("word")}, {"words", words}};
    ASSERT_TRUE(Load(w, Scene({Obj("bubble", {{"scale", {0.8, 0.8, 1}},
                                              {"children", {Obj("word", {{"components", {{{"type", "Text"}}}}})}}}),
                               Obj("Dream", {{"components", {dream}}})},
                              false)));
    w.Step();
    GameObject& bubble = *Find(w, "bubble");
    EXPECT_FALSE(bubble.ActiveSelf());
    DreamControl& control = *Find(w, "Dream")->GetComponent<DreamControl>();
    std::vector<std::string> shown;
    // Ten showings are two rounds of the five words.
    for (int i = 0; i < 2 * static_cast<int>(words.size()); ++i) {
        control.ShowDream();
        shown.push_back(Find(w, "word")->GetComponent<Text>()->text);
        // After 1 s the bubble is fully grown and has not begun to shrink. The further 1.5 s let
        // it finish, so that no showing starts in the middle of the one before.
        w.Advance(1.0);
        EXPECT_NEAR(bubble.GetTransform().LocalScale().x, 0.8f, 1e-4f) << "grown to its authored scale";
        w.Advance(1.5);
        EXPECT_TRUE(bubble.ActiveSelf());
        EXPECT_EQ(bubble.GetTransform().LocalScale(), glm::vec3(0.0f)) << "shrunk away 1.4 s after showing";
    }
    const std::vector<std::string> first(shown.begin(), shown.begin() + 5);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), words.begin()));
    // The second round must equal the first, which rules out a new shuffle per round as well as
    // words drawn independently.
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 5, shown.end()), first);
}

} // namespace
} // namespace sudsy
