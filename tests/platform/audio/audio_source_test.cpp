/*
 * Checks AudioSource as scenes and scripts use it: loading its fields, refusing bad clips,
 * resolving sound paths, and playing, pausing, disabling and cloning. Most tests build a source
 * through the fixture, drive it, then compare its state and the events in AudioRecorder, which is
 * shared, so setup noise is cleared before a test starts counting. The mix tests open the loopback
 * device instead and measure the rendered amplitude against a reference tone.
 */
#include "platform/audio/audio_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/sound_file_support.h"
#include "platform/data/scene_loader.h"
#include "platform/scene/instantiate.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

using namespace audio_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drops the name, clip and volume of each event, so a test can compare the order of actions alone.
std::vector<AudioEventKind> Kinds(const std::vector<AudioEvent>& events) {
    std::vector<AudioEventKind> kinds;
    for (const AudioEvent& e : events) {
        kinds.push_back(e.kind);
    }
    return kinds;
}

// Each test gets its own world and a two-second tone on disk. Clips come from the file through the
// cache, so tests can compare them by pointer.
class AudioSourceTest : public ::testing::Test {
protected:
    // A failed load is reported without ending the test, so the caller may be handed a null clip
    // and go on with it.
    std::shared_ptr<AudioClip> Clip() {
        std::string error;
        auto clip = AudioClip::LoadCached(wav, error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    // The clip arrives only after the component has been added, so the source is still silent on
    // return even with playOnAwake set. Clearing the recorder last keeps events of the setup out
    // of the test's own list.
    AudioSource* NewSource(const std::string& name) {
        auto* source = w.Create(name)->AddComponent<AudioSource>();
        source->SetClip(Clip());
        AudioRecorder::Clear();
        return source;
    }

    // Wraps a component list in a scene of one object. Json::array makes the outer list an array
    // whatever it holds, while the inner pairs, each led by a string key, become an object.
    std::string Scene(const Json& components, const std::string& name = "Music") {
        return Json{{"objects", Json::array({{{"name", name}, {"components", components}}})}}.dump();
    }

    test::TestWorld w;
    // Must stay below w: members are built in order of declaration, and this one needs the world's
    // temporary directory.
    std::string wav = WriteSineWav(w.TempDir() / "tone.wav");
};

TEST_F(AudioSourceTest, SceneFieldsReachTheVoiceAndPlayOnAwakeStartsIt) {
    ASSERT_TRUE(w.LoadSceneText(
        Json{{"objects",
              {{{"name", "Music"},
                {"components",
                 {{{"type", "AudioSource"},
                   {"clip", wav},
                   {"volume", 0.5},
                   {"pitch", 1.5},
                   {"loop", true},
                   {"mute", true}}}}},
               {{"name", "Quiet"}, {"components", {{{"type", "AudioSource"}, {"clip", wav}, {"playOnAwake", false}}}}},
               {{"name", "Empty"}, {"components", {{{"type", "AudioSource"}, {"clip", nullptr}}}}}}}}
            .dump()));
    auto* music = GameObject::Find("Music")->GetComponent<AudioSource>();
    auto* quiet = GameObject::Find("Quiet")->GetComponent<AudioSource>();
    // Pointer equality: the scene loader and LoadCached must hand out the same clip object for the
    // same path.
    EXPECT_EQ(music->Clip(), Clip()) << "one clip per file";
    // 0.5 and 1.5 have exact binary forms, so plain equality holds after the trip through JSON.
    EXPECT_EQ(music->Volume(), 0.5f);
    EXPECT_EQ(music->Pitch(), 1.5f);
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->Mute());
    EXPECT_TRUE(music->IsPlaying()) << "muted, it still plays";
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_FALSE(GameObject::Find("Empty")->GetComponent<AudioSource>()->Clip());

    // Loading may record other kinds of event, so only the plays are kept. A single match then
    // also shows that neither Quiet (playOnAwake false) nor Empty (no clip) started.
    std::vector<AudioEvent> plays;
    for (const AudioEvent& e : AudioRecorder::Take()) {
        if (e.kind == AudioEventKind::Play) {
            plays.push_back(e);
        }
    }
    // The event reports the set volume 0.5 and the mute flag side by side; muting does not turn
    // the reported volume into 0. The clip name is the file name without its extension.
    EXPECT_THAT(plays, ElementsAre(AudioEvent{AudioEventKind::Play, "Music", "tone", 0.5f, true}));
}

TEST_F(AudioSourceTest, BadClipsAreRefusedNamingThePathAndTheField) {
    const std::string garbage = WriteGarbage(w.TempDir() / "garbage.wav");
    const std::string missing = (w.TempDir() / "missing.wav").string();
    struct Case {
        const char* name;
        // Json rather than a string, since the last case puts the number 3 where a path belongs.
        Json clip;
        std::string problem;
    };
    const Case cases[] = {
        {"missing file", missing, missing},
        {"not a sound", garbage, "could not be decoded"},
        {"climbs out", "../secret.wav", "leaves the asset directories"},
        {"not a path", 3, "expected an audio clip path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        EXPECT_FALSE(w.LoadSceneText(Scene({{{"type", "AudioSource"}, {"clip", c.clip}}}), "bad", &errors));
        // One bad field must give exactly one message. The assertion is fatal because errors[0] is
        // read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("AudioSource.clip"));
        EXPECT_THAT(errors[0], HasSubstr(c.problem));
    }
}

TEST_F(AudioSourceTest, ValidationDecodesEveryClip) {
    const auto scene = w.TempDir() / "check.json";
    // The stream is a temporary that closes at the end of the statement, and WriteGarbage runs
    // while the JSON is being built, so both files are complete before Validate reads them.
    std::ofstream(scene) << Json{{"objects",
                                  {{{"name", "Good"}, {"components", {{{"type", "AudioSource"}, {"clip", wav}}}}},
                                   {{"name", "Bad"},
                                    {"components",
                                     {{{"type", "AudioSource"}, {"clip", WriteGarbage(w.TempDir() / "bad.wav")}}}}}}}}
                                .dump();
    const std::vector<std::string> errors = SceneLoader::Validate(scene, w.TempDir(), nullptr);
    // Only the undecodable clip is reported. The object named Good, with a proper tone, adds
    // nothing to the list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Bad"));
    EXPECT_THAT(errors[0], HasSubstr("bad.wav"));
}

TEST_F(AudioSourceTest, RelativePathsResolveUnderTheAssetRootAndStayInside) {
    const std::filesystem::path root = w.TempDir() / "assets";
    const std::string drop = WriteSineWav(root / "sounds" / "drop.wav", 0.1f);
    struct Case {
        const char* path;
        bool found;
        std::string problem;
    };
    // Paths are judged as text. The second case passes through a folder "extra" that does not
    // exist and still resolves to sounds/drop.wav. The third is refused although it would end up
    // back inside the root, because it first climbs above it; the fourth goes down one level and
    // up two.
    const Case cases[] = {
        {"sounds/drop.wav", true, ""},
        {"sounds/./extra/../drop.wav", true, ""},
        {"../assets/sounds/drop.wav", false, "leaves the asset directories"},
        {"sounds/../../drop.wav", false, "leaves the asset directories"},
        {"sounds/none.wav", false, (root / "sounds" / "none.wav").string()},
        {"", false, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const auto file = ResolveSoundFile(c.path, root, error);
        EXPECT_EQ(file.has_value(), c.found);
        if (c.found && file) {
            // Compares the files themselves rather than the spelling of their paths, which may
            // differ after resolving.
            EXPECT_TRUE(std::filesystem::equivalent(*file, drop));
        } else {
            EXPECT_THAT(error, HasSubstr(c.problem));
            // The message quotes the path as it was asked for, even where it also names the full
            // path that was tried.
            EXPECT_THAT(error, HasSubstr(std::string("'") + c.path + "'"));
        }
    }
}

TEST_F(AudioSourceTest, GeneratedSoundsAreTheSoundsFolder) {
    const std::filesystem::path generated = GeneratedSoundDir() / "button_click.wav";
    // The sound generator is a separate build step, so its absence skips the test rather than
    // failing it.
    if (!std::filesystem::exists(generated)) {
        GTEST_SKIP() << "the sound generator has not run in this build (" << generated << ")";
    }
    std::string error;
    // The root given here is the temporary directory, where this test puts no sounds folder, so
    // the hit has to come from the generated folder.
    const auto file = ResolveSoundFile("sounds/button_click.wav", w.TempDir(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(std::filesystem::equivalent(*file, generated));
}

TEST_F(AudioSourceTest, DisabledSourceIsSilentAndEnablingWithPlayOnAwakePlaysAgain) {
    AudioSource* fire = NewSource("Fire");
    fire->SetEnabled(false);
    // Take empties the recorder, so each later check sees just the events since the one before.
    EXPECT_TRUE(AudioRecorder::Take().empty()) << "a silent source has nothing to stop";

    fire->SetEnabled(true);
    EXPECT_TRUE(fire->IsPlaying()) << "playOnAwake";
    fire->PlayOneShot(Clip());
    // Disabling ends the main sound and the one-shot together and records one Stop, not one for
    // each.
    fire->SetEnabled(false);
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_EQ(fire->ActiveOneShots(), 0);

    // Both calls on a disabled source leave no event. The refused Play is logged once, as an
    // ordinary message and not as an error.
    fire->Play();
    fire->PlayOneShot(Clip());
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_EQ(w.CountLog("AudioSource on 'Fire': Play ignored, the source is disabled"), 1);
    EXPECT_TRUE(w.Errors().empty()) << "a silenced source is not a fault";
    EXPECT_THAT(Kinds(AudioRecorder::Take()),
                ElementsAre(AudioEventKind::Play, AudioEventKind::OneShot, AudioEventKind::Stop));

    // With playOnAwake off, enabling must start nothing, so the Play in the next list can only
    // come from the explicit call.
    fire->SetPlayOnAwake(false);
    fire->SetEnabled(true);
    EXPECT_FALSE(fire->IsPlaying());
    fire->Play();
    fire->GetGameObject().SetActive(false);
    EXPECT_FALSE(fire->IsPlaying()) << "an inactive object is silent too";
    EXPECT_THAT(Kinds(AudioRecorder::Take()), ElementsAre(AudioEventKind::Play, AudioEventKind::Stop));
}

TEST_F(AudioSourceTest, PauseHoldsAndPlayRestarts) {
    AudioSource* source = NewSource("Music");
    source->Play();
    source->PlayOneShot(Clip(), 0.5f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // A paused one-shot still counts as active; only Stop brings the count to 0.
    EXPECT_EQ(source->ActiveOneShots(), 1);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    // Play on a paused source starts over. In the event list it follows the Pause directly, with
    // no UnPause or Stop between them.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->Time(), 0.05f) << "from the beginning";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->ActiveOneShots(), 0);
    EXPECT_THAT(Kinds(AudioRecorder::Take()),
                ElementsAre(AudioEventKind::Play, AudioEventKind::OneShot, AudioEventKind::Pause,
                            AudioEventKind::UnPause, AudioEventKind::Pause, AudioEventKind::Play,
                            AudioEventKind::Stop));
}

TEST_F(AudioSourceTest, EventsCarryTheObjectsCurrentName) {
    AudioSource* source = NewSource("DragObjects");
    // Renamed after the source was set up: the events must show the new name, so it cannot be a
    // copy taken at creation.
    source->GetGameObject().SetName("DragObjects-1-0");
    source->SetVolume(0.25f);
    source->SetMute(true);
    source->PlayOneShot(Clip());
    // Volume and mute changes are recorded even though no main sound is running. The Mute event
    // carries 1.0 in the volume field rather than the source's 0.25, while the one-shot carries
    // 0.25 with the mute flag set.
    EXPECT_THAT(AudioRecorder::Take(),
                ElementsAre(AudioEvent{AudioEventKind::Volume, "DragObjects-1-0", "tone", 0.25f},
                            AudioEvent{AudioEventKind::Mute, "DragObjects-1-0", "tone", 1.0f, true},
                            AudioEvent{AudioEventKind::OneShot, "DragObjects-1-0", "tone", 0.25f, true}));
}

TEST_F(AudioSourceTest, ACloneKeepsTheSettingsAndSharesTheClip) {
    AudioSource* source = NewSource("Drop");
    source->SetVolume(0.4f);
    source->SetLoop(true);
    // Silences the original, so that the clone found playing must have been started by its own
    // playOnAwake and not by copied playback state.
    source->Stop();
    AudioRecorder::Clear();
    GameObject* copy = Instantiate(source->GetGameObject());
    auto* cloned = copy->GetComponent<AudioSource>();
    EXPECT_EQ(cloned->Clip(), source->Clip());
    EXPECT_EQ(cloned->Volume(), 0.4f);
    EXPECT_TRUE(cloned->Loop());
    EXPECT_TRUE(cloned->IsPlaying());
    EXPECT_FALSE(source->IsPlaying());
    const auto events = AudioRecorder::Take();
    ASSERT_FALSE(events.empty());
    // Only the last event is compared, as cloning may record others before the Play. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(events.back(), (AudioEvent{AudioEventKind::Play, "Drop(Clone)", "tone", 0.4f}));
}

class AudioSourceMixTest : public AudioSourceTest {
protected:
    // Open returns the mode it really got, so comparing it catches a device that could not be
    // opened as loopback. A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback); }
};

TEST_F(AudioSourceMixTest, VolumeMuteOneShotsAndDisablingSetWhatSounds) {
    AudioSource* reference = NewSource("Reference");
    reference->Play();
    const float full = SettledTone();
    reference->Stop();
    // Everything below is divided by this level, so a nearly silent reference has to stop the
    // test.
    ASSERT_GT(full, 0.05f);

    struct Case {
        const char* name;
        float volume;
        bool mute;
        int oneShots;
        bool disable;
        float ratio;
    };
    // Ratios to one clip at full volume. Sounds started between two renders run in step and simply
    // add: the clip plus two one-shots gives 3.0, and 0.5 × (1 + 1) gives 1.0. At the tone's
    // amplitude of 0.2 even the triple stays near 0.6, below full scale.
    const Case cases[] = {
        {"volume 0.3", 0.3f, false, 0, false, 0.3f},
        {"muted: silent but playing", 1.0f, true, 0, false, 0.0f},
        {"two one-shots over the clip add up", 1.0f, false, 2, false, 3.0f},
        {"one-shots at volume 0.5", 0.5f, false, 1, false, 1.0f},
        {"disabled", 1.0f, false, 1, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = NewSource(c.name);
        source->SetVolume(c.volume);
        source->SetMute(c.mute);
        source->Play();
        for (int i = 0; i < c.oneShots; ++i) {
            source->PlayOneShot(Clip());
        }
        if (c.disable) {
            source->SetEnabled(false);
        }
        EXPECT_NEAR(SettledTone() / full, c.ratio, 0.02f);
        EXPECT_EQ(source->IsPlaying(), !c.disable);
        // The source lives on in the world after its case, so it is silenced here; otherwise its
        // tone would add to the next measurement.
        source->SetEnabled(false);
    }
}

} // namespace
} // namespace sudsy
