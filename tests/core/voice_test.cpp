/*
 * Drives spoken lines from the clip lookup to the audio source and reads the outcome back from the
 * recorded audio events. The fixture writes short sine WAVs into a temporary search directory,
 * loads a JSON scene with a sound player and a settings panel, and lets time run until the panel
 * has its player. The tests then speak through the panel, a bubble or a missed drop. Taking events
 * empties the recorder's log, so each look at it shows only what happened since the one before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/missed_drop.h"
#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "core/voice_lines.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_recorder.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_file_support.h"
#include "platform/lang/strings.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "support/real_time.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

const char* const kVoiceOn = "art/ui_btn_voice_on.svg";
const char* const kVoiceOff = "art/ui_btn_voice_off.svg";

// Spoken clips in a search directory of their own, laid out as the build writes them.
class VoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioAssets::AddSearchDir(w.TempDir());
        audio_test::WriteSineWav(w.TempDir() / "tone.wav", 0.2f);
    }
    // The search directories are static state: without the reset, the next test would still search
    // this one's directory.
    void TearDown() override { AudioAssets::ResetSearchDirs(); }

    // The file goes to the path that VoiceLines itself computes, so the tests follow the folder
    // layout without spelling it out.
    void Clip(const std::string& language, const std::string& key, float seconds = 1.0f) {
        audio_test::WriteSineWav(w.TempDir() / VoiceLines::ClipPath(key, language), seconds);
    }

    // The sound player with a click and a voice source, the panel with its voice button, and `extra` objects.
    void Load(Json extra = Json::array()) {
        const std::string tone = (w.TempDir() / "tone.wav").string();
        // The "#..." references below resolve to the children's ids, while audio events carry the
        // object's name. That is why the voice source is wired as "#voice" but filtered as
        // "voiceSrc".
        Json player = {{"name", "Player"},
                       {"tag", "Audio"},
                       {"components",
                        {{{"type", "AudioManager"},
                          {"clips", {tone}},
                          {"btnClickSrc", {{"object", "#click"}, {"component", "AudioSource"}}},
                          {"specialSrc2", {{"object", "#special"}, {"component", "AudioSource"}}},
                          {"voiceSrc", {{"object", "#voice"}, {"component", "AudioSource"}}}}}},
                       {"children",
                        {{{"id", "click"}, {"name", "clickSrc"}, {"components", {{{"type", "AudioSource"}}}}},
                         {{"id", "special"}, {"name", "specialSrc"}, {"components", {{{"type", "AudioSource"}}}}},
                         {{"id", "voice"}, {"name", "voiceSrc"}, {"components", {{{"type", "AudioSource"}}}}}}}};
        // The sprite list holds the "on" picture first and the "off" picture second. The button
        // itself starts with "on", so a test that sees "off" knows the panel changed it.
        Json panel = {
            {"name", "SettingPanel"},
            {"components",
             {{{"type", "SettingsManager"}, {"voiceBtn", "#voiceBtn"}, {"voiceSprs", {kVoiceOn, kVoiceOff}}}}},
            {"children",
             {{{"id", "voiceBtn"},
               {"name", "VoiceButton"},
               {"components", {{{"type", "Image"}, {"sprite", kVoiceOn}}}}}}}};
        Json objects = Json::array({player, panel});
        for (const Json& o : extra) {
            objects.push_back(o);
        }
        std::vector<std::string> errors;
        // ASSERT_TRUE needs a function that returns void, which is why Load returns nothing and
        // Ready hands out the panel instead.
        ASSERT_TRUE(w.LoadSceneText(Json{{"objects", objects}}.dump(), "voice", &errors)) << errors.at(0);
    }

    // Loads the scene and runs it for 0.35 s, just past the 0.3 s at which the player is found,
    // then drops the events of the start-up so that tests see only their own. After a second load,
    // read SettingsManager::Instance again instead of keeping the earlier pointer.
    SettingsManager* Ready(Json extra = Json::array()) {
        Load(std::move(extra));
        w.Advance(0.35);
        AudioRecorder::Clear();
        return SettingsManager::Instance.get();
    }

    // What the voice source was asked to do: "Play praise.well_done", "Stop", "Mute 1", ...
    static std::vector<std::string> VoiceEvents() {
        std::vector<std::string> said;
        // Take empties the log for all sources, so events of the other sources are lost here too.
        // A test that needs them has to call AudioRecorder::Take itself.
        for (const AudioEvent& e : AudioRecorder::Take()) {
            if (e.voice != "voiceSrc") {
                continue;
            }
            std::string line(ToString(e.kind));
            // Only a Play line gets the clip's name and the muted mark; the other kinds appear as
            // their bare name, such as "Stop".
            if (e.kind == AudioEventKind::Play) {
                line += " " + e.clip + (e.muted ? " (muted)" : "");
            }
            said.push_back(line);
        }
        return said;
    }

    // Inactive speech bubbles "Bubble 0", "Bubble 1", ... saying `keys`, under an active "Bubbles".
    static Json Bubbles(const std::vector<std::string>& keys) {
        Json holder = Json::object();
        holder["name"] = "Bubbles";
        holder["children"] = Json::array();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Json line = Json::object();
            line["type"] = "SpokenLine";
            line["key"] = keys[i];
            Json bubble = Json::object();
            bubble["name"] = "Bubble " + std::to_string(i);
            // Loaded inactive, so that the test decides when a bubble shows and its line is asked
            // for.
            bubble["active"] = false;
            bubble["components"] = Json::array({line});
            holder["children"].push_back(bubble);
        }
        return Json::array({holder});
    }
    // Goes by child index, which equals the position in the list given to Bubbles: FindBubble(2)
    // is the bubble that says keys[2].
    static GameObject* FindBubble(int i) {
        return &GameObject::Find("Bubbles")->GetTransform().GetChild(i)->GetGameObject();
    }

    static std::string SpriteOf(const std::string& object) {
        const auto& sprite = GameObject::Find(object)->GetComponent<Image>()->sprite;
        return sprite ? sprite->Path() : "";
    }

    // A fixture member is built before SetUp and destroyed after TearDown, so the temporary
    // directory is there for both.
    test::TestWorld w;
};

// Keys of this test only, so the clips the build made stay out of it.
TEST_F(VoiceTest, AClipIsFoundInTheLanguageElseInEnglish) {
    Clip("en", "praise.test_both");
    Clip("de", "praise.test_both");
    Clip("en", "instruction.test.english_only");
    struct Case {
        const char* key;
        const char* language;
        const char* folder; // of the clip found, "" for none
    };
    // "fr" has no clip and falls back to English. The language "../de" does the same although a
    // German clip exists, so it is not followed as a path. The last two keys carry path characters
    // and must find nothing.
    for (const Case& c : {Case{"praise.test_both", "de", "de"}, Case{"instruction.test.english_only", "de", "en"},
                          Case{"praise.test_both", "fr", "en"}, Case{"praise.test_none", "de", ""},
                          Case{"title.test_both", "en", ""}, Case{"praise.test_both", "../de", "en"},
                          Case{"praise.../../tone", "en", ""}, Case{"praise./test_both", "en", ""}}) {
        SCOPED_TRACE(std::string(c.key) + " in " + c.language);
        const std::shared_ptr<AudioClip> clip = VoiceLines::Find(c.key, c.language);
        if (*c.folder == '\0') {
            EXPECT_EQ(clip, nullptr);
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->Name(), c.key);
            // The clip's name is the key in both languages, so only the path shows which folder it
            // came from.
            EXPECT_EQ(std::filesystem::path(clip->Path()),
                      std::filesystem::absolute(w.TempDir() / VoiceLines::ClipPath(c.key, c.folder)));
        }
    }
}

TEST_F(VoiceTest, OneLineAtATimeANewLineCutsOffTheOld) {
    Clip("en", "praise.well_done");
    Clip("en", "praise.great_job");
    SettingsManager* s = Ready();
    s->SpeakLine("praise.well_done");
    s->SpeakLine("praise.great_job");
    // No clip was written for this key: the call leaves no event, and the line being said plays
    // on.
    s->SpeakLine("praise.not_synthesised");
    EXPECT_EQ(VoiceEvents(), (std::vector<std::string>{"Play praise.well_done", "Play praise.great_job"}));
    AudioSource* voice = s->audioMngr->voiceSrc.get();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(voice->Clip()->Name(), "praise.great_job");
}

// A scene opens with its bubbles shown before the sound player is found (0.3 s in): their lines come once it is,
// one after the other, each once.
TEST_F(VoiceTest, LinesAskedForBeforeThePlayerIsFoundAreSaidInTurnOnceItIs) {
    Clip("en", "instruction.test.first", 0.1f);
    Clip("en", "instruction.test.second", 0.1f);
    // Load rather than Ready, because the test needs the time before the player is found. The
    // third bubble repeats the first key, to show that a waiting line is not queued twice.
    Load(Bubbles({"instruction.test.first", "instruction.test.second", "instruction.test.first"}));
    w.Step();
    FindBubble(0)->SetActive(true);
    FindBubble(1)->SetActive(true);
    FindBubble(2)->SetActive(true);
    w.Step();
    EXPECT_TRUE(VoiceEvents().empty());
    w.Advance(0.35);
    std::vector<std::string> said = VoiceEvents();
    EXPECT_EQ(said, std::vector<std::string>{"Play instruction.test.first"});
    // Each check empties the log, so the lines have to be gathered in `said` or they would be lost
    // between steps. It ends at two lines: the second may start only when the first is over.
    test::StepUntil(w, [&] {
        for (const std::string& line : VoiceEvents()) {
            said.push_back(line);
        }
        return said.size() >= 2;
    });
    EXPECT_EQ(said, (std::vector<std::string>{"Play instruction.test.first", "Play instruction.test.second"}));
}

TEST_F(VoiceTest, ABubbleSaysItsLineEachTimeItShowsButNeverOverItself) {
    Clip("en", "instruction.test.first", 0.2f);
    SettingsManager* s = Ready(Bubbles({"instruction.test.first"}));
    GameObject* bubble = FindBubble(0);
    // Hiding first makes each call a new showing, even if the bubble is already up.
    const auto show = [&] {
        bubble->SetActive(false);
        w.Step();
        bubble->SetActive(true);
        w.Step();
    };
    show();
    show();
    EXPECT_EQ(VoiceEvents(), std::vector<std::string>{"Play instruction.test.first"}) << "shown again while said";
    // Waits for the source itself to report the end; only then may the same line start again.
    test::StepUntil(w, [&] { return !s->audioMngr->voiceSrc->IsPlaying(); });
    show();
    EXPECT_EQ(VoiceEvents(), std::vector<std::string>{"Play instruction.test.first"}) << "shown again after it ended";
}

TEST_F(VoiceTest, LinesAreSaidInTheLanguageOfTheGame) {
    Clip("en", "praise.test_both");
    Clip("de", "praise.test_both");
    SettingsManager* s = Ready();
    // The language changes after the scene is ready, so the lookup has to use the language at the
    // moment of speaking.
    ASSERT_TRUE(Strings::SetLanguage("de"));
    s->SpeakLine("praise.test_both");
    EXPECT_EQ(s->audioMngr->voiceSrc->Clip()->Path(),
              std::filesystem::absolute(w.TempDir() / VoiceLines::ClipPath("praise.test_both", "de")).string());
}

TEST_F(VoiceTest, TheVoiceButtonSwitchesTheVoiceAndIsRemembered) {
    Clip("en", "praise.well_done");
    SettingsManager* s = Ready();
    EXPECT_EQ(SpriteOf("VoiceButton"), kVoiceOn) << "on in a fresh store";
    s->SpeakLine("praise.well_done");
    AudioRecorder::Clear();

    // The call is a toggle: the same argument 1 switches the voice off here and on again further
    // down. The default of -1 in the check below tells a stored 0 from a key never written.
    s->VoiceControl(1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kVoice, -1), 0);
    EXPECT_EQ(SpriteOf("VoiceButton"), kVoiceOff);
    EXPECT_FALSE(s->audioMngr->voiceSrc->IsPlaying()) << "switching off ends the line being said";
    s->SpeakLine("praise.well_done");
    s->TryAgainSnd();
    // The one Stop comes from switching off; the two requests made after it add nothing.
    EXPECT_EQ(VoiceEvents(), std::vector<std::string>{"Stop"});

    // A new scene's panel shows the stored choice.
    Ready();
    // The scene loads the button with the "on" sprite, so "off" proves that the new panel applied
    // the stored 0.
    EXPECT_EQ(SpriteOf("VoiceButton"), kVoiceOff);
    SettingsManager::Instance->VoiceControl(1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kVoice, -1), 1);
    EXPECT_EQ(SpriteOf("VoiceButton"), kVoiceOn);
    SettingsManager::Instance->SpeakLine("praise.well_done");
    EXPECT_EQ(VoiceEvents(), std::vector<std::string>{"Play praise.well_done"});
}

TEST_F(VoiceTest, TheSoundSettingMutesAndTurnsDownTheVoice) {
    Clip("en", "praise.well_done");
    SettingsManager* s = Ready();
    s->audioMngr->soundVolume = 0.4f;
    s->audioMngr->SoundVolumeControl();
    EXPECT_FLOAT_EQ(s->audioMngr->voiceSrc->Volume(), 0.4f);

    s->SoundControl(1);
    s->SpeakLine("praise.well_done");
    // In order: the volume change, the mute from SoundControl, then the line. A muted line is
    // still played, only silently, unlike one asked for with the voice switched off.
    EXPECT_EQ(VoiceEvents(), (std::vector<std::string>{"Volume", "Mute", "Play praise.well_done (muted)"}));
    s->SoundControl(1);
    EXPECT_FALSE(s->audioMngr->voiceSrc->Mute());
}

TEST_F(VoiceTest, AMissedDropSaysTryAgainOverItsSound) {
    Clip("en", VoiceLines::kTryAgain);
    const std::string sound = audio_test::WriteSineWav(w.TempDir() / "fx_try_again.wav", 0.3f);
    Ready(Json::array({{{"name", "Sponge"}}}));
    std::string error;
    // Load gives the player only the tone, so the sound effect expected below is added to its
    // clips by hand.
    SettingsManager::Instance->audioMngr->clips.push_back(AudioClip::Load(sound, error));
    AudioRecorder::Clear();
    MissedDrop::GlideHome(GameObject::Find("Sponge"), glm::vec3(1.0f, 0.0f, 0.0f));
    const std::vector<AudioEvent> events = AudioRecorder::Take();
    ASSERT_EQ(events.size(), 2u);
    // The effect is a one-shot on specialSrc and the words play on voiceSrc, so neither cuts off
    // the other.
    EXPECT_EQ(events[0], (AudioEvent{AudioEventKind::OneShot, "specialSrc", MissedDrop::kSoundClip, 1.0f}));
    EXPECT_EQ(events[1].voice, "voiceSrc");
    EXPECT_EQ(events[1].clip, VoiceLines::kTryAgain);
}

} // namespace
} // namespace sudsy
