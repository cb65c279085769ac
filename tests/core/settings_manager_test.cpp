/*
 * Tests the settings panel together with the sound player it drives, in scenes built as JSON. The
 * fixture writes the sound and animation files, composes a player and a panel, and hands out the
 * manager once it has found the player, about 0.3 s after the start. From there the tests go
 * through sliders, toggles and buttons and check three outcomes: stored preferences, volumes or
 * mute flags of the sources, and the events the recorder collected. The recorder keeps collecting,
 * so tests empty it before the action they examine.
 */
#include "core/settings_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/pref_keys.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_recorder.h"
#include "platform/audio/sound_file_support.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

using ::testing::ElementsAre;

// These are the manager's field names and, without a prefix, also the names of the objects that
// carry the sources. Music comes from bgmSrc; the other fourteen are effects.
const char* const kSources[] = {"bgmSrc",      "btnClickSrc",    "settingClickSrc", "revealSrc",    "dropSrc",
                                "fireSrc",     "levelFinishSrc", "particleSrc1",    "particleSrc2", "specialSrc1",
                                "specialSrc2", "starSrc",        "burstSrc",        "jumpSrc",      "slideSrc"};
// Sources the effects slider doesn't touch; they keep the 0.8 the scene gives them.
const std::set<std::string> kOwnVolume = {"starSrc", "burstSrc", "jumpSrc", "slideSrc"};

const char* const kMusicOn = "art/ui_btn_music_on.svg";
const char* const kMusicOff = "art/ui_btn_music_off.svg";
const char* const kSoundOn = "art/ui_btn_sound_on.svg";
const char* const kSoundOff = "art/ui_btn_sound_off.svg";

// Builds a scene reference to one component of the object with this id; the "#" marks an id.
Json CompRef(const std::string& id, const std::string& component) {
    return {{"object", "#" + id}, {"component", component}};
}

// An event's list of calls with a single entry, aimed at the manager on the object with id
// "settings". The method goes by name, so a renamed handler has to be changed in the panel as
// well.
Json Call(const std::string& method) {
    return Json::array({{{"target", "#settings"}, {"component", "SettingsManager"}, {"method", method}}});
}

class SettingsManagerTest : public ::testing::Test {
protected:
    // The scenes refer to these files by path, so they have to exist before a test loads one.
    void SetUp() override {
        for (const char* name : {"bgm0", "bgm1", "tone", "fx0"}) {
            audio_test::WriteSineWav(w.TempDir() / (std::string(name) + ".wav"));
        }
        // Both panel animations last 0.8 s; the timing checks of the open and close test are built
        // around that length.
        std::ofstream(w.TempDir() / "row.json") << R"({"default": "Idle", "states": [{"name": "Idle"},
            {"name": "SettingsAnimIn", "length": 0.8}, {"name": "SettingsAnimOut", "length": 0.8}]})";
    }

    std::string Path(const std::string& file) { return (w.TempDir() / file).string(); }

    // The sound player tagged "Audio": fifteen sources named after their fields (with `prefix`), effects at 0.8.
    Json Player(const std::string& prefix = "") {
        Json manager = {{"type", "AudioManager"},
                        {"BGMClips", {Path("bgm0.wav"), Path("bgm1.wav")}},
                        {"clips", {Path("tone.wav")}},
                        {"particleClips", {Path("fx0.wav")}}};
        Json children = Json::array();
        for (const char* field : kSources) {
            // Only the object ids get the prefix, while the manager's field names stay the same.
            // That allows a second player in a later scene without two objects sharing a name.
            const std::string id = prefix + field;
            // The music source differs from the effects in every setting: it loops, plays at full
            // volume and starts by itself. The recorder therefore already holds events before a
            // test does anything.
            const bool music = std::string(field) == "bgmSrc";
            manager[field] = CompRef(id, "AudioSource");
            children.push_back({{"id", id},
                                {"name", id},
                                {"components",
                                 {{{"type", "AudioSource"},
                                   {"clip", Path(music ? "bgm0.wav" : "tone.wav")},
                                   {"loop", music},
                                   {"volume", music ? 1.0 : 0.8},
                                   {"playOnAwake", music}}}}});
        }
        return {{"name", prefix + "AudioManager"}, {"tag", "Audio"}, {"components", {manager}}, {"children", children}};
    }

    // The settings panel as scenes build it: the slider and toggle events call back into the manager.
    Json Panel() {
        auto image = [](const char* sprite) { return Json{{"type", "Image"}, {"sprite", sprite}}; };
        // Uses one string as both id and name, so references in the JSON and GameObject::Find in
        // the tests agree.
        auto object = [](const std::string& id, Json components, bool active = true) {
            return Json{{"id", id}, {"name", id}, {"active", active}, {"components", components}};
        };
        Json manager = {{"type", "SettingsManager"},
                        {"popup", "#popup"},
                        {"BGMSlider", CompRef("bgmSlider", "Slider")},
                        {"soundSlider", CompRef("soundSlider", "Slider")},
                        {"VibrateToggle", CompRef("vibrateToggle", "Toggle")},
                        {"TutorialToggle", CompRef("tutorialToggle", "Toggle")},
                        {"settingsBtn", "#settingsBtn"},
                        {"btnsMask", "#btnsMask"},
                        {"btns", "#btns"},
                        {"bgmBtn", "#bgmBtn"},
                        {"soundBtn", "#soundBtn"},
                        {"btnSprs", {kMusicOn, kMusicOff, kSoundOn, kSoundOff}}};
        return {
            {"id", "settings"},
            {"name", "Settings"},
            {"components", {manager}},
            {"children",
             {object("popup", Json::array()),
              object("settingsBtn",
                     {image("art/ui_btn_settings.svg"), {{"type", "Button"}, {"onClick", Call("SettingsControl")}}}),
              object("btnsMask", Json::array(), false),
              object("btns", {{{"type", "Animator"}, {"controller", Path("row.json")}}}),
              object("bgmBtn", {image(kMusicOn)}), object("soundBtn", {image(kSoundOn)}),
              object("bgmSlider", {{{"type", "Slider"}, {"onValueChanged", Call("BGMVolumeControl")}}}),
              object("soundSlider", {{{"type", "Slider"}, {"onValueChanged", Call("SoundVolumeControl")}}}),
              object("vibrateToggle", {{{"type", "Toggle"}, {"onValueChanged", Call("vibrateToggleControl")}}}),
              object("tutorialToggle", {{{"type", "Toggle"}, {"onValueChanged", Call("TutorialToggleControl")}}})}}};
    }

    // A failed ASSERT leaves only this helper, not the calling test. The message is built only on
    // failure, so errors.at(0) isn't evaluated after a successful load.
    void Load(Json objects, const std::string& name = "scene") {
        std::vector<std::string> errors;
        ASSERT_TRUE(w.LoadSceneText(Json{{"objects", objects}}.dump(), name, &errors)) << errors.at(0);
    }

    // Player and panel, with the player found (0.3 s after start) and the recorder cleared.
    SettingsManager* Ready() {
        Load({Player(), Panel()});
        // Slightly more than the 0.3 s after which the manager has found the player; without the
        // wait audioMngr would still be empty.
        w.Advance(0.35);
        AudioRecorder::Clear();
        return SettingsManager::Instance.get();
    }

    // Expects an active object of that name with a source on it; the results of the lookups aren't
    // checked for null.
    AudioSource* Source(const std::string& name) { return GameObject::Find(name)->GetComponent<AudioSource>(); }
    std::string SpriteOf(const std::string& object) {
        const auto& sprite = GameObject::Find(object)->GetComponent<Image>()->sprite;
        // An image without a sprite yields an empty path, so a comparison fails with a readable
        // message instead of crashing.
        return sprite ? sprite->Path() : "";
    }
    float SpinOf(SettingsManager* s) { return s->settingsBtn->GetTransform().EulerAngles().z; }
    Button* SettingsButton(SettingsManager* s) { return s->settingsBtn->GetComponent<Button>(); }

    test::TestWorld w;
};

TEST_F(SettingsManagerTest, VolumeControlLoadsSlidersTogglesAndVolumesFromTheStore) {
    struct Case {
        const char* name;
        bool stored;
        float music, effects;
        bool vibrate, tutor;
    };
    // The tutorial setting isn't stored in either case, so it must come out as on both times. The
    // first case shows the defaults: both volumes at 1 and both toggles on.
    for (const Case& c :
         {Case{"fresh store", false, 1.0f, 1.0f, true, true}, Case{"stored settings", true, 0.4f, 0.3f, false, true}}) {
        SCOPED_TRACE(c.name);
        // Preferences are prepared before Ready loads the scene, because the manager may read them
        // while it starts.
        Prefs::DeleteAll();
        if (c.stored) {
            Prefs::SetFloat(PrefKeys::kBGMVolume, c.music);
            Prefs::SetFloat(PrefKeys::kSoundVolume, c.effects);
            Prefs::SetInt(PrefKeys::kVibrate, 0);
        }
        SettingsManager* s = Ready();
        // Authored values that the store must override.
        s->BGMSlider->SetValueWithoutNotify(0.5f);
        s->soundSlider->SetValueWithoutNotify(0.5f);
        // Set to the opposite of the expected state, so the check can't pass merely because the
        // toggle was already right.
        s->VibrateToggle->SetIsOnWithoutNotify(!c.vibrate);
        s->TutorialToggle->SetIsOnWithoutNotify(!c.tutor);
        s->VolumeControl();
        EXPECT_FLOAT_EQ(s->BGMSlider->Value(), c.music);
        EXPECT_FLOAT_EQ(s->soundSlider->Value(), c.effects);
        EXPECT_EQ(s->VibrateToggle->IsOn(), c.vibrate);
        EXPECT_EQ(s->TutorialToggle->IsOn(), c.tutor);
        EXPECT_FLOAT_EQ(s->audioMngr->BGMvolume, c.music);
        EXPECT_FLOAT_EQ(s->audioMngr->soundVolume, c.effects);
        EXPECT_FLOAT_EQ(Source("bgmSrc")->Volume(), c.music);
        EXPECT_FLOAT_EQ(Source("dropSrc")->Volume(), c.effects);
        // The widgets' change events wrote back what they show, nothing else.
        EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kBGMVolume, -1.0f), c.music);
        // The default of -1 is no valid setting and so tells a written value from a missing one.
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kVibrate, -1), c.vibrate ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kMiniTutor, -1), 1);
    }
}

TEST_F(SettingsManagerTest, SlidersAndTogglesStoreWhatThePlayerSets) {
    SettingsManager* s = Ready();
    // SetValue and SetIsOn raise the change events, unlike the WithoutNotify variants, so the
    // whole path through the scene's callbacks into the manager is exercised.
    s->soundSlider->SetValue(0.3f);
    s->BGMSlider->SetValue(0.6f);
    s->VibrateToggle->SetIsOn(false);
    s->TutorialToggle->SetIsOn(false);

    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kSoundVolume, -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kBGMVolume, -1.0f), 0.6f);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kVibrate, -1), 0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kMiniTutor, -1), 0);
    EXPECT_FLOAT_EQ(s->audioMngr->soundVolume, 0.3f);
    for (const char* name : kSources) {
        SCOPED_TRACE(name);
        const std::string n = name;
        // Three groups: music follows its own slider at 0.6, the four independent sources stay at
        // 0.8, and the rest follow the effects slider at 0.3.
        EXPECT_FLOAT_EQ(Source(n)->Volume(), n == "bgmSrc" ? 0.6f : kOwnVolume.count(n) ? 0.8f : 0.3f);
    }
    // What reaches the ears: a drop at 0.3, a star at its own 0.8.
    AudioRecorder::Clear();
    s->DropSnd();
    s->StarSnd();
    const auto events = AudioRecorder::Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (AudioEvent{AudioEventKind::Play, "dropSrc", "tone", 0.3f}));
    EXPECT_EQ(events[1], (AudioEvent{AudioEventKind::Play, "starSrc", "tone", 0.8f}));
}

TEST_F(SettingsManagerTest, OnOffButtonsClickToggleMuteAndShowTheirState) {
    struct Case {
        const char* method;
        const char* button;
        const char* muted;
        const char* onSprite;
        const char* offSprite;
        // The number of sources one press mutes: the music alone, or the fourteen effects. Each
        // gives one event, so with the click a press records 2 or 15.
        std::size_t mutedSources;
    };
    for (const Case& c : {Case{"BGMControl", "bgmBtn", "bgmSrc", kMusicOn, kMusicOff, 1},
                          Case{"SoundControl", "soundBtn", "dropSrc", kSoundOn, kSoundOff, 14}}) {
        SCOPED_TRACE(c.method);
        SettingsManager* s = Ready();
        // Chooses by method name so that both buttons run through the same checks.
        auto press = [&] { c.method == std::string("BGMControl") ? s->BGMControl(1) : s->SoundControl(1); };

        press();
        auto events = AudioRecorder::Take();
        ASSERT_EQ(events.size(), 1 + c.mutedSources);
        EXPECT_EQ(events[0].kind, AudioEventKind::Play);
        EXPECT_EQ(events[0].voice, "btnClickSrc") << "the click comes first";
        EXPECT_EQ(events[1].kind, AudioEventKind::Mute);
        EXPECT_TRUE(Source(c.muted)->Mute());
        EXPECT_EQ(SpriteOf(c.button), c.offSprite);

        // The second press must undo the first completely, again with the click recorded ahead of
        // the mute changes.
        press();
        events = AudioRecorder::Take();
        ASSERT_EQ(events.size(), 1 + c.mutedSources);
        EXPECT_EQ(events[0].voice, "btnClickSrc");
        EXPECT_FALSE(Source(c.muted)->Mute());
        EXPECT_EQ(SpriteOf(c.button), c.onSprite);
        EXPECT_TRUE(Source("bgmSrc")->IsPlaying()) << "muting never stops the music";
    }
}

TEST_F(SettingsManagerTest, FacadeCallsDoNothingUntilThePlayerIsFound) {
    Load({Player(), Panel()});
    // A single frame starts the components but stays well short of the 0.3 s the manager needs to
    // find the player.
    w.Step();
    SettingsManager* s = SettingsManager::Instance.get();
    ASSERT_TRUE(s);
    // Drops what the music recorded when it started by itself, so that silence below means silence
    // from these calls.
    AudioRecorder::Clear();
    s->DropSnd();
    s->BtnClickSnd();
    s->PlayAtOnce(0);
    s->PlayParticleSnd(0);
    s->ChangeBGM(1);
    s->PauseBGM();
    s->BGMControl(1);
    s->SoundControl(1);
    EXPECT_TRUE(AudioRecorder::Take().empty());
    // The press must have no effect at all: neither is the source muted nor does the button change
    // its picture, so the two can't drift apart.
    EXPECT_FALSE(Source("bgmSrc")->Mute());
    EXPECT_EQ(SpriteOf("bgmBtn"), kMusicOn);

    // With the frame stepped before, this passes the 0.3 s mark. The same call that was ignored
    // above must now play.
    w.Advance(0.3);
    ASSERT_TRUE(s->audioMngr.get());
    AudioRecorder::Clear();
    s->DropSnd();
    EXPECT_THAT(AudioRecorder::Take(), ElementsAre(AudioEvent{AudioEventKind::Play, "dropSrc", "tone", 0.8f}));
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(SettingsManagerTest, WithoutAPlayerTheFacadeStaysSilent) {
    Load({Panel()});
    // Far beyond the time of the search, so the missing player is a lasting state here and not
    // just a matter of waiting.
    w.Advance(1.0);
    SettingsManager* s = SettingsManager::Instance.get();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->audioMngr.get());
    EXPECT_FALSE(GameObject::Find("popup")) << "the pop-up is hidden at start";
    s->LevelFinishSnd();
    s->BGMControl(1);
    s->StopSounds();
    EXPECT_TRUE(AudioRecorder::Take().empty());
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(SettingsManagerTest, PanelOpensAndClosesWithAFixedSpinPerFrame) {
    SettingsManager* s = Ready();
    Animator* row = s->btns->GetComponent<Animator>();
    struct Phase {
        const char* name;
        float step;
        const char* state;
        bool openAfter;
    };
    // The order matters: SettingsControl switches between open and closed, so closing can only be
    // tested on the panel the first phase left open.
    for (const Phase& p :
         {Phase{"opening", -5.0f, "SettingsAnimIn", true}, Phase{"closing", 5.0f, "SettingsAnimOut", false}}) {
        SCOPED_TRACE(p.name);
        AudioRecorder::Clear();
        s->SettingsControl();
        // The button is disabled during the movement, which keeps a second tap from reversing it
        // half way.
        EXPECT_FALSE(SettingsButton(s)->Enabled());
        EXPECT_TRUE(s->btnsMask->ActiveSelf()) << "the mask is out while the row moves";
        EXPECT_TRUE(row->IsInState(p.state));
        EXPECT_EQ(s->isSettingsOpen, p.openAfter);
        EXPECT_THAT(AudioRecorder::Take(),
                    ElementsAre(AudioEvent{AudioEventKind::Play, "settingClickSrc", "tone", 0.8f}));

        // The step is per frame: the same at 60 and at 20 frames a second.
        for (double dt : {1.0 / 60.0, 1.0 / 20.0}) {
            const float before = SpinOf(s);
            w.Step(1, dt);
            // Angles wrap at 360, so the plain difference can be off by a full turn. From 0 a step
            // of -5 may read back as 355; 355 - 0 + 5 is 360, and the remainder makes that 0.
            EXPECT_NEAR(std::remainder(SpinOf(s) - before - p.step, 360.0f), 0.0f, 1e-3f) << dt;
        }
        // The two frames already stepped, about 0.067 s, are taken off, so the checks below stand
        // at 0.75 s and then at 0.81 s, just before and just after the 0.8 s length.
        const double elapsed = 1.0 / 60.0 + 1.0 / 20.0;
        w.Advance(0.75 - elapsed);
        EXPECT_FALSE(SettingsButton(s)->Enabled());
        EXPECT_TRUE(s->isRotating);
        w.Advance(0.06);
        EXPECT_TRUE(SettingsButton(s)->Enabled());
        EXPECT_FALSE(s->isRotating);
        // After opening the mask stays out; only closing puts it away.
        EXPECT_EQ(s->btnsMask->ActiveSelf(), p.openAfter) << "hidden at the end of closing";
        const float stopped = SpinOf(s);
        // Three more frames at 5 degrees each would be plain to see if the spin hadn't stopped.
        w.Step(3);
        EXPECT_FLOAT_EQ(SpinOf(s), stopped);
    }
}

TEST_F(SettingsManagerTest, TheNextSceneFindsTheSurvivingPlayerAndShowsItsState) {
    SettingsManager* first = Ready();
    // Mutes the music in the first scene; this is the state the second panel has to pick up.
    first->BGMControl(1);
    // Fetched before the next load, since the first manager isn't used afterwards except to
    // compare its address.
    AudioManager* player = first->audioMngr.get();

    // The prefix keeps the copy's source names apart, so looking up "bgmSrc" at the end can only
    // mean the surviving player's source.
    Load({Player("Copy-"), Panel()}, "next");
    w.Step();
    SettingsManager* second = SettingsManager::Instance.get();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(SpriteOf("bgmBtn"), kMusicOn) << "authored until the player is found";
    w.Advance(0.3);
    EXPECT_EQ(second->audioMngr.get(), player) << "the copy destroyed itself; the first player is found by tag";
    // Only the music was muted, so its button changes to off while the sound button keeps its on
    // picture.
    EXPECT_EQ(SpriteOf("bgmBtn"), kMusicOff);
    EXPECT_EQ(SpriteOf("soundBtn"), kSoundOn);
    EXPECT_TRUE(Source("bgmSrc")->Mute());
}

} // namespace
} // namespace sudsy
