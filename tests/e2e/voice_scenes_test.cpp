/*
 * Loads the level scene for a given grade and compares the spoken lines caught by the audio
 * recorder with the lines expected. Open stores the grade, clears the recorder and then loads, in
 * that order, so the scene reads the right grade and its opening lines stay recorded. The tests
 * then drive the scene through Tap or Finish and drain the recorder with Said. World, preferences
 * and recorder are shared by all of these steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/voice_lines.h"
#include "flow/scene_activity.h"
#include "platform/audio/audio_recorder.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "support/real_time.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// The level scene as shipped, with the clips the build synthesised.
class VoiceScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VoiceLines::Find(VoiceLines::kWellDone, VoiceLines::kFallbackLanguage)) {
            GTEST_SKIP() << "built without espeak-ng: no spoken lines";
        }
        Open(0);
    }

    // Lines spoken during the half second after loading are not thrown away: they wait in the
    // recorder for the next Said.
    void Open(int grade) {
        Prefs::SetInt(PrefKeys::kGrade, grade);
        AudioRecorder::Clear();
        ASSERT_TRUE(w.LoadScene("L1"));
        w.Advance(0.5);
    }

    // Taking the events empties the recorder, so a second call returns only what was said since
    // the first. Other sources and one-shots are dropped.
    static std::vector<std::string> Said() {
        std::vector<std::string> lines;
        for (const AudioEvent& e : AudioRecorder::Take()) {
            if (e.voice == "Voice" && e.kind == AudioEventKind::Play) {
                lines.push_back(e.clip);
            }
        }
        return lines;
    }

    void Tap(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        w.Tap(glm::vec2(object->GetTransform().Position()));
    }

    void Finish() {
        GameObject::Find("LevelFlow")->GetComponent<SceneActivity>()->LevelFinished1();
        w.Step();
    }

    TestWorld w;
};

// A card opens with its greeting and its activity's first bubble (the car wash), or with a greeting that the
// typewriter then types (the kitchen): each line is said once and whole, the greeting first.
TEST_F(VoiceScenesTest, TheLevelOpensSayingItsBubblesInTurn) {
    struct Case {
        int grade;
        std::vector<std::string> lines;
    };
    for (const Case& c :
         {Case{0, {"instruction.carwash.start", "instruction.carwash.parts"}}, Case{1, {"instruction.kitchen.wash"}}}) {
        SCOPED_TRACE("grade " + std::to_string(c.grade));
        // Replaces the scene SetUp opened and clears its recorded lines, which would otherwise
        // double the greeting for grade 0.
        Open(c.grade);
        std::vector<std::string> said;
        const auto listen = [&] {
            for (const std::string& line : Said()) {
                said.push_back(line);
            }
        };
        AudioSource* voice = GameObject::Find("Voice")->GetComponent<AudioSource>();
        // The recorder is drained on every poll, and the wait ends once enough lines have been
        // heard and the voice is silent.
        StepUntil(
            w,
            [&] {
                listen();
                return said.size() >= c.lines.size() && !voice->IsPlaying();
            },
            10.0);
        // Three more frames let an unwanted extra or repeated line show up before the exact
        // comparison.
        w.Step(3);
        listen();
        EXPECT_EQ(said, c.lines);
    }
}

TEST_F(VoiceScenesTest, AFinishedActivityIsPraisedAloud) {
    AudioRecorder::Clear();
    Finish();
    EXPECT_EQ(Said(), std::vector<std::string>{VoiceLines::kWellDone});
}

TEST_F(VoiceScenesTest, TheVoiceButtonOfTheSettingsPanelSilencesThePraise) {
    Tap("SettingsButton");
    AudioRecorder::Clear();
    w.Advance(1.0);
    Tap("VoiceButton");
    w.Step();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kVoice, -1), 0);
    Finish();
    EXPECT_TRUE(Said().empty());
}

} // namespace
} // namespace sudsy::test
