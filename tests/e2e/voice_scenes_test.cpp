#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/voice_lines.h"
#include "flow/scene_activity.h"
#include "platform/audio/audio_recorder.h"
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
        ASSERT_TRUE(w.LoadScene("L1"));
        w.Advance(0.5);
    }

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

// The card's instruction and the car wash's first bubble show together; the first is said whole, then the other.
TEST_F(VoiceScenesTest, TheLevelOpensSayingItsBubblesInTurn) {
    std::vector<std::string> said;
    StepUntil(
        w,
        [&] {
            for (const std::string& line : Said()) {
                said.push_back(line);
            }
            return said.size() >= 2;
        },
        10.0);
    EXPECT_EQ(said, (std::vector<std::string>{"instruction.carwash.start", "instruction.carwash.parts"}));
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
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kVoice, -1), 0);
    Finish();
    EXPECT_TRUE(Said().empty());
}

} // namespace
} // namespace sudsy::test
