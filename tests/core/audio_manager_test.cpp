/*
 * Exercises the sound player in a scene generated as JSON, with short sine files as clips. Most
 * tests load one player, call it directly and compare the events kept by AudioRecorder with the
 * expected list, next to the state of the sources. The recorder is shared and Take or Clear
 * empties it, so each check covers just what happened since the previous one. Requests expected to
 * fail go through a component's Update, where the error ends up in the log, and the last test
 * measures real mixed output on a loopback device.
 */
#include "core/audio_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_file_support.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

using namespace audio_test;
using ::testing::HasSubstr;

// These strings serve both as field names of the player and, except for bgmSrc, as the names of
// the child objects that carry the sources.
const char* const kSources[] = {"bgmSrc",      "btnClickSrc",    "settingClickSrc", "revealSrc",    "dropSrc",
                                "fireSrc",     "levelFinishSrc", "particleSrc1",    "particleSrc2", "specialSrc1",
                                "specialSrc2", "starSrc",        "burstSrc",        "jumpSrc",      "slideSrc"};
// Sources the effects volume must not touch. bgmSrc follows the music volume instead; the other
// four keep what the scene gave them.
const std::set<std::string> kOwnVolume = {"bgmSrc", "starSrc", "burstSrc", "jumpSrc", "slideSrc"};

// Runs a call in the next Update, the way the game's components reach the player.
class Caller : public Component {
public:
    std::function<void()> call;
    void Update() override {
        // The call is taken out before it runs, so it happens once even if it fails partway;
        // otherwise each later Update would repeat it and log another error.
        if (auto run = std::exchange(call, nullptr)) {
            run();
        }
    }
};

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file stems matter: they come back as the clip names in events and in Clip()->Name().
        for (const char* name : {"bgm0", "bgm1", "click0", "click1", "tone", "fx0", "fx1"}) {
            WriteSineWav(w.TempDir() / (std::string(name) + ".wav"));
        }
    }

    std::string Wav(const std::string& name) { return (w.TempDir() / (name + ".wav")).string(); }

    // A sound player tagged "Audio" (object `prefix` + "AudioManager") with the music source on its own object,
    // listed before the player, and the fourteen effect sources as children named after their fields (after
    // `prefix`). The music loops and plays on awake; effect sources start at volume 0.8.
    std::string PlayerScene(const std::string& prefix = "", int curBGMId = 0) {
        Json manager = {{"type", "AudioManager"},
                        {"BGMClips", {Wav("bgm0"), Wav("bgm1")}},
                        {"clips", {Wav("click0"), Wav("click1"), Wav("tone")}},
                        {"particleClips", {Wav("fx0"), Wav("fx1")}},
                        {"curBGMId", curBGMId}};
        const std::string root = prefix + "AudioManager";
        // The player refers to its sources by object id, and the prefix is part of every id, so a
        // second player in the same world is wired to its own sources.
        manager["bgmSrc"] = {{"object", "#" + root}, {"component", "AudioSource"}};
        const Json music = {{"type", "AudioSource"}, {"clip", Wav("bgm0")}, {"loop", true}};
        Json children = Json::array();
        for (const char* field : kSources) {
            if (std::string(field) == "bgmSrc") {
                continue;
            }
            const std::string id = prefix + field;
            manager[field] = {{"object", "#" + id}, {"component", "AudioSource"}};
            children.push_back(
                {{"id", id},
                 {"name", id},
                 {"components",
                  {{{"type", "AudioSource"}, {"clip", Wav("tone")}, {"volume", 0.8}, {"playOnAwake", false}}}}});
        }
        // Music stands before the manager in the component list so that it wakes first. The test
        // with two players depends on this: the copy's music has to be playing already when the
        // copy finds it is not needed.
        return Json{{"objects",
                     {{{"id", root},
                       {"name", root},
                       {"tag", "Audio"},
                       {"components", {music, manager}},
                       {"children", children}}}}}
            .dump();
    }

    // Loading starts the music, which is recorded too. Clearing afterwards lets the tests expect
    // exact event lists that hold only their own requests.
    AudioManager* LoadPlayer() {
        EXPECT_TRUE(w.LoadSceneText(PlayerScene()));
        w.Step();
        AudioRecorder::Clear();
        return GameObject::FindWithTag("Audio")->GetComponent<AudioManager>();
    }

    AudioSource* Source(const std::string& field) {
        // The music source has no child object; it sits on the player's own object, so its name is
        // swapped here.
        return GameObject::Find(field == "bgmSrc" ? "AudioManager" : field)->GetComponent<AudioSource>();
    }

    // What one request did, through the game's path: a component's Update.
    void CallInUpdate(std::function<void()> call) {
        // Every request gets a new object. Those of earlier requests stay in the scene but do
        // nothing, since their call is already used up.
        w.Create("caller")->AddComponent<Caller>()->call = std::move(call);
        w.Step();
    }

    test::TestWorld w;
};

TEST_F(AudioManagerTest, ASecondPlayerDestroysItselfAsItWakes) {
    AudioManager* first = LoadPlayer();
    ASSERT_TRUE(first);
    ASSERT_TRUE(Source("bgmSrc")->IsPlaying());

    // The copy is configured with track 1 so that the check of curBGMId below would notice its
    // settings replacing the first player's 0.
    ASSERT_TRUE(w.LoadSceneText(PlayerScene("Copy-", 1), "next"));
    // The copy's music woke before the copy's player did: it is stopped at once, not at the end of the frame.
    const std::vector<AudioEvent> events = AudioRecorder::Take();
    w.Step();
    const auto players = GameObject::FindGameObjectsWithTag("Audio");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->GetComponent<AudioManager>(), first);
    EXPECT_EQ(first->curBGMId, 0) << "the first player's configuration stays";
    EXPECT_TRUE(Source("bgmSrc")->IsPlaying()) << "the music goes on through the scene change";
    std::vector<AudioEventKind> copyMusic;
    for (const AudioEvent& e : events) {
        if (e.voice == "Copy-AudioManager") {
            copyMusic.push_back(e.kind);
        } else {
            EXPECT_THAT(e.voice, ::testing::Not(HasSubstr("Copy-"))) << "the copy's children never wake";
        }
    }
    EXPECT_THAT(copyMusic, ::testing::ElementsAre(AudioEventKind::Play, AudioEventKind::Stop));
}

TEST_F(AudioManagerTest, MusicButtonTwiceMutesThenUnmutes) {
    AudioManager* player = LoadPlayer();
    // An argument of 0 reports the state and 1 flips it: the four calls return on, off, off, on.
    EXPECT_TRUE(player->BGMControl(0)) << "music starts on";
    EXPECT_FALSE(player->BGMControl(1));
    EXPECT_TRUE(Source("bgmSrc")->Mute());
    EXPECT_TRUE(Source("bgmSrc")->IsPlaying()) << "muted music keeps running";
    EXPECT_FALSE(player->BGMControl(0)) << "0 only re-applies";
    EXPECT_TRUE(player->BGMControl(1));
    EXPECT_FALSE(Source("bgmSrc")->Mute());

    const auto events = AudioRecorder::Take();
    // Two events for four calls: those with 0 record nothing, even while the music is muted.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (AudioEvent{AudioEventKind::Mute, "AudioManager", "bgm0", 1.0f, true}));
    // The fourth value of these mute events is 1 for muting and 0 for unmuting.
    EXPECT_EQ(events[1], (AudioEvent{AudioEventKind::Mute, "AudioManager", "bgm0", 0.0f, false}));
}

TEST_F(AudioManagerTest, EffectsOffMutesTheFourteenEffectSourcesThatStillPlay) {
    AudioManager* player = LoadPlayer();
    EXPECT_FALSE(player->SoundControl(1));
    for (const char* name : kSources) {
        SCOPED_TRACE(name);
        // One expression covers both halves: the fourteen effect sources must be muted and the
        // music must not.
        EXPECT_EQ(Source(name)->Mute(), std::string(name) != "bgmSrc");
    }
    AudioRecorder::Clear();
    // The sources are played directly, without going through the player. They still start and
    // record a Play, but with the muted flag set.
    player->dropSrc->Play();
    player->btnClickSrc->Play();
    EXPECT_TRUE(Source("dropSrc")->IsPlaying());
    for (const AudioEvent& e : AudioRecorder::Take()) {
        EXPECT_EQ(e.kind, AudioEventKind::Play);
        EXPECT_TRUE(e.muted) << e.voice;
    }
    EXPECT_TRUE(player->SoundControl(1));
    EXPECT_FALSE(Source("dropSrc")->Mute());
}

TEST_F(AudioManagerTest, EffectsVolumeReachesTheTenSourcesAndNotTheOwnFour) {
    AudioManager* player = LoadPlayer();
    // The three volumes 0.3, 0.6 and the authored 0.8 all differ, so each source shows which rule
    // reached it.
    player->soundVolume = 0.3f;
    player->BGMvolume = 0.6f;
    player->VolumeControl();
    for (const char* name : kSources) {
        SCOPED_TRACE(name);
        const std::string n = name;
        // bgmSrc is tested first because kOwnVolume contains it too; in the other order it would
        // be expected at 0.8.
        const float expected = n == "bgmSrc" ? 0.6f : kOwnVolume.count(n) ? 0.8f : 0.3f;
        EXPECT_FLOAT_EQ(Source(name)->Volume(), expected);
    }
}

TEST_F(AudioManagerTest, ChangeBGMToTheCurrentTrackDoesNotRestartIt) {
    AudioManager* player = LoadPlayer();
    player->ChangeBGM(0);
    EXPECT_TRUE(AudioRecorder::Take().empty());
    EXPECT_TRUE(Source("bgmSrc")->IsPlaying());

    player->ChangeBGM(1);
    EXPECT_EQ(player->curBGMId, 1);
    EXPECT_EQ(Source("bgmSrc")->Clip()->Name(), "bgm1");
    player->ChangeBGM(1);
    const auto events = AudioRecorder::Take();
    // Changing to track 1 records a single Play and no separate Stop for the old track; asking for
    // track 1 again adds nothing.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (AudioEvent{AudioEventKind::Play, "AudioManager", "bgm1", 1.0f}));
}

TEST_F(AudioManagerTest, ClickAndParticleSoundsAndStoppingThem) {
    AudioManager* player = LoadPlayer();
    player->PlayBtnClickSnd(1);
    EXPECT_TRUE(w.HasLog("Btn Click"));
    player->PlayParticle1Snd(1);
    player->PlayParticle2Snd(0);
    player->PlayParticle1Snd(1);
    player->fireSrc->Play();
    // PlayAtOnce1 sounds on specialSrc2. Like the button click it takes its clip from `clips` as a
    // one-shot, whereas the particle sounds use particleClips and a normal Play.
    player->PlayAtOnce1(0);
    const auto events = AudioRecorder::Take();
    // The fire's Play is the event at index 4; it is covered by the count only.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0], (AudioEvent{AudioEventKind::OneShot, "btnClickSrc", "click1", 0.8f}));
    EXPECT_EQ(events[1], (AudioEvent{AudioEventKind::Play, "particleSrc1", "fx1", 0.8f}));
    EXPECT_EQ(events[2], (AudioEvent{AudioEventKind::Play, "particleSrc2", "fx0", 0.8f}));
    EXPECT_EQ(events[3], (AudioEvent{AudioEventKind::Play, "particleSrc1", "fx1", 0.8f})) << "played again";
    EXPECT_EQ(events[5], (AudioEvent{AudioEventKind::OneShot, "specialSrc2", "click0", 0.8f}));

    player->StopSounds();
    EXPECT_FALSE(Source("particleSrc1")->IsPlaying());
    EXPECT_FALSE(Source("particleSrc2")->IsPlaying());
    // One-shots are counted by ActiveOneShots, so these two sources are checked by that number
    // rather than by IsPlaying.
    EXPECT_EQ(Source("specialSrc2")->ActiveOneShots(), 0);
    EXPECT_EQ(Source("btnClickSrc")->ActiveOneShots(), 0);
    EXPECT_TRUE(Source("fireSrc")->IsPlaying()) << "the fire is stopped on its own";
    EXPECT_TRUE(Source("bgmSrc")->IsPlaying());
}

TEST_F(AudioManagerTest, AnIndexBeyondTheClipsStopsTheStepAndPlaysNothing) {
    AudioManager* player = LoadPlayer();
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string problem;
    };
    // The indices lie just past the end, far past it and below zero. With three clips the valid
    // ones are 0 to 2, so 3 already has to fail.
    const Case cases[] = {
        {"PlayAtOnce", [&] { player->PlayAtOnce(3); }, "AudioManager.clips has 3 clips, no index 3"},
        {"PlayAtOnce1", [&] { player->PlayAtOnce1(-1); }, "no index -1"},
        {"PlayParticle1Snd", [&] { player->PlayParticle1Snd(2); }, "AudioManager.particleClips has 2 clips"},
        {"PlayParticle2Snd", [&] { player->PlayParticle2Snd(9); }, "particleClips"},
        {"PlayBtnClickSnd", [&] { player->PlayBtnClickSnd(5); }, "clips has 3 clips, no index 5"},
        {"ChangeBGM", [&] { player->ChangeBGM(2); }, "AudioManager.BGMClips has 2 clips, no index 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that exactly one error can be demanded and it belongs to this
        // call.
        w.ClearLogs();
        CallInUpdate(c.call);
        const auto errors = w.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("Update on 'caller' stopped"));
        EXPECT_THAT(errors[0], HasSubstr(c.problem));
        EXPECT_TRUE(AudioRecorder::Take().empty());
    }
    // The failed ChangeBGM must leave both the stored id and the clip alone, which means the index
    // is checked before either is changed.
    EXPECT_EQ(player->curBGMId, 0);
    EXPECT_EQ(Source("bgmSrc")->Clip()->Name(), "bgm0");
}

class AudioManagerMixTest : public AudioManagerTest {
protected:
    void SetUp() override {
        // The base set-up writes the sound files the scene refers to, so it still has to run. Open
        // returns the mode it obtained, and the test goes on only if that is loopback.
        AudioManagerTest::SetUp();
        ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback);
    }
};

TEST_F(AudioManagerMixTest, TwoPlayAtOnceInARowBothSoundInFull) {
    AudioManager* player = LoadPlayer();
    // The music would be part of the measured output, so it is silenced first.
    player->bgmSrc->Stop();
    player->specialSrc1->SetVolume(1.0f);
    player->PlayAtOnce(2);
    const float one = SettledTone();
    // The level of one tone is the divisor below; near silence the ratio would mean nothing.
    ASSERT_GT(one, 0.05f);
    // Ends the reference tone, so that exactly two one-shots are active in the second measurement.
    player->specialSrc1->Stop();

    player->PlayAtOnce(2);
    player->PlayAtOnce(2);
    EXPECT_EQ(Source("specialSrc1")->ActiveOneShots(), 2);
    // Both tones start from the same clip without a step between them, so their waves line up and
    // the level doubles. If the second call cut off or replaced the first, the ratio would be
    // about 1.
    EXPECT_NEAR(SettledTone() / one, 2.0f, 0.02f);
}

} // namespace
} // namespace sudsy
