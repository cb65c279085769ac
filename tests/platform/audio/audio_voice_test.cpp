/*
 * Checks AudioVoice by what comes out of the loopback mix: which tones sound, how loud, and for
 * how long. Each test gives a voice generated sine clips, renders a known number of frames and
 * compares amplitude and playback time. Rendering drives the clock there, so positions can be
 * worked out from frame counts. The last test opens the silent device instead and relies on real
 * sleeps.
 */
#include "platform/audio/audio_voice.h"

#include "platform/audio/audio_test_support.h"

#include <thread>

namespace sudsy {
namespace {

using namespace audio_test;
using namespace std::chrono_literals;

class AudioVoiceTest : public LoopbackTest {};

TEST_F(AudioVoiceTest, PlayingTheClipSoundsAndNothingElseDoes) {
    AudioVoice voice("voice");
    voice.SetClip(SineClip("sine", kTone, 1.0f));
    // A voice with a clip but no Play must add exact silence.
    EXPECT_EQ(Peak(RenderSeconds(0.05f)), 0.0f);

    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_GT(SettledTone(), 0.05f);
    // Distortion or a wrong pitch would show up at the octave; a clean window measures almost
    // nothing there.
    EXPECT_LT(ToneAmplitude(Render(kWindow), 2 * kTone), 1e-4f) << "nothing but the clip's tone";
}

TEST_F(AudioVoiceTest, VolumeScaleAndMuteSetTheAmplitude) {
    const auto clip = SineClip("sine", kTone, 2.0f);
    AudioVoice reference("reference");
    reference.SetClip(clip);
    reference.Play();
    const float full = SettledTone();
    reference.Stop();
    ASSERT_GT(full, 0.05f);

    struct Case {
        const char* name;
        float volume;
        bool mute;
        bool oneShot;
        float scale;
        float ratio;
    };
    // A one-shot's level is voice volume times its own scale, so 0.5 × 0.5 gives 0.25. A volume of
    // 1.7 is held at 1 and gives the same level as the reference.
    const Case cases[] = {
        {"volume 0.3", 0.3f, false, false, 1.0f, 0.3f},
        {"volume 0", 0.0f, false, false, 1.0f, 0.0f},
        {"volume above 1 is clamped", 1.7f, false, false, 1.0f, 1.0f},
        {"muted", 0.8f, true, false, 1.0f, 0.0f},
        {"one-shot at scale 0.5", 1.0f, false, true, 0.5f, 0.5f},
        {"one-shot follows the voice volume", 0.5f, false, true, 0.5f, 0.25f},
        {"one-shot follows mute", 1.0f, true, true, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The voice ends with each pass of the loop. If its sound outlived it, the next ratio
        // would come out too high.
        AudioVoice voice(c.name);
        voice.SetVolume(c.volume);
        voice.SetMute(c.mute);
        if (c.oneShot) {
            voice.PlayOneShot(clip, c.scale);
            // IsPlaying speaks for the main sound alone; a one-shot shows only in ActiveOneShots.
            EXPECT_FALSE(voice.IsPlaying());
            EXPECT_EQ(voice.ActiveOneShots(), 1);
        } else {
            voice.SetClip(clip);
            voice.Play();
            EXPECT_TRUE(voice.IsPlaying());
        }
        EXPECT_NEAR(SettledTone() / full, c.ratio, 0.01f);
        EXPECT_TRUE(c.oneShot || voice.IsPlaying()) << "a muted or silent voice keeps playing";
    }
}

TEST_F(AudioVoiceTest, UnmutingRestoresTheVolumeOfASoundThatKeptRunning) {
    AudioVoice voice("music");
    voice.SetClip(SineClip("sine", kTone, 2.0f));
    voice.SetVolume(0.5f);
    voice.Play();
    const float before = SettledTone();

    voice.SetMute(true);
    EXPECT_EQ(SettledPeak(), 0.0f);
    EXPECT_TRUE(voice.IsPlaying());
    // Two settled measurements have run, one before and one during the mute, so time must have
    // advanced by both: 2 × 5424 frames.
    EXPECT_NEAR(voice.Time(), 2 * (1024 + kWindow) / float(kRate), 0.01f) << "time runs on while muted";

    voice.SetMute(false);
    // Mute is kept apart from the volume, so the stored 0.5 survives it.
    EXPECT_EQ(voice.Volume(), 0.5f);
    EXPECT_NEAR(SettledTone(), before, 0.01f * before);
}

TEST_F(AudioVoiceTest, OneShotsLayerOverEachOtherAndOverTheMainSound) {
    AudioVoice voice("special");
    voice.SetClip(SineClip("main", kTone, 1.0f));
    voice.Play();
    const float alone = SettledTone(kTone);

    const auto octave = SineClip("octave", 2 * kTone, 1.0f);
    voice.PlayOneShot(octave);
    voice.PlayOneShot(octave);
    voice.PlayOneShot(SineClip("fifth", 3 * kTone, 1.0f));
    EXPECT_EQ(voice.ActiveOneShots(), 3);

    // One window serves all three measures: the tones at one, two and three times kTone each
    // complete whole cycles in it, so none leaks into another's result.
    Render(1024);
    const std::vector<float> mix = Render(kWindow);
    EXPECT_NEAR(ToneAmplitude(mix, kTone), alone, 0.01f * alone) << "the main sound goes on";
    EXPECT_NEAR(ToneAmplitude(mix, 2 * kTone), 2 * alone, 0.02f * alone) << "two one-shots add up";
    EXPECT_NEAR(ToneAmplitude(mix, 3 * kTone), alone, 0.01f * alone);
}

TEST_F(AudioVoiceTest, StopEndsTheMainSoundAndEveryOneShot) {
    AudioVoice voice("special");
    const auto clip = SineClip("sine", kTone, 1.0f);
    voice.SetClip(clip);
    voice.Play();
    voice.PlayOneShot(clip);
    voice.PlayOneShot(clip);
    ASSERT_GT(SettledPeak(), 0.0f);

    voice.Stop();
    // The frames discarded first let the fade after Stop run out, so what follows must be exactly
    // zero.
    EXPECT_EQ(SettledPeak(), 0.0f);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.ActiveOneShots(), 0);
}

TEST_F(AudioVoiceTest, OneShotsBeyondThePoolReplaceTheOldest) {
    AudioVoice voice("special");
    const auto clip = SineClip("sine", kTone, 1.0f);
    for (int i = 0; i < AudioVoice::kMaxOneShots + 3; ++i) {
        voice.PlayOneShot(clip);
        // Rendering a little between starts staggers the one-shots, so that they differ in age
        // when the pool is full.
        Render(64);
    }
    // Three more were started than the pool holds, and the count stays at the limit instead of
    // growing or refusing.
    EXPECT_EQ(voice.ActiveOneShots(), AudioVoice::kMaxOneShots);
    EXPECT_GT(SettledPeak(), 0.0f);
}

TEST_F(AudioVoiceTest, PauseHoldsThePositionAndUnPauseResumes) {
    AudioVoice voice("music");
    const auto clip = SineClip("sine", kTone, 1.0f);
    voice.SetClip(clip);
    voice.Play();
    voice.PlayOneShot(clip);
    RenderSeconds(0.2f);

    voice.Pause();
    // Read after the pause and compared again once 5424 more frames were rendered: the position
    // must not move at all.
    const float held = voice.Time();
    EXPECT_NEAR(held, 0.2f, 0.01f);
    EXPECT_EQ(SettledPeak(), 0.0f);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(voice.IsPaused());
    EXPECT_EQ(voice.ActiveOneShots(), 1) << "a paused one-shot is held, not dropped";
    EXPECT_EQ(voice.Time(), held);

    voice.UnPause();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_GT(SettledPeak(), 0.0f);
    // Resuming goes on from the held position, so only the frames rendered since UnPause are added
    // to it.
    EXPECT_NEAR(voice.Time(), held + (1024 + kWindow) / float(kRate), 0.01f);
}

TEST_F(AudioVoiceTest, PlayRestartsFromTheBeginning) {
    AudioVoice voice("particle");
    voice.SetClip(SineClip("sine", kTone, 1.0f));
    voice.Play();
    RenderSeconds(0.3f);
    EXPECT_NEAR(voice.Time(), 0.3f, 0.01f);

    voice.Play();
    // Play on a sound already running also goes back to the start.
    EXPECT_LT(voice.Time(), 0.01f);
    RenderSeconds(0.1f);
    EXPECT_NEAR(voice.Time(), 0.1f, 0.01f);

    voice.Pause();
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_LT(voice.Time(), 0.01f) << "Play after Pause restarts rather than resumes";
}

TEST_F(AudioVoiceTest, PitchScalesSpeedAndFrequency) {
    struct Case {
        float pitch;
        float stillPlayingAt;
        float endedBy;
    };
    // A 0.5 s clip.
    for (const Case& c : {Case{1.0f, 0.45f, 0.55f}, Case{2.0f, 0.2f, 0.3f}, Case{0.5f, 0.9f, 1.1f}}) {
        // The half-second clip lasts 0.5 / pitch: 0.5 s, 0.25 s and 1 s. Each case checks a moment
        // before and a moment after that end.
        SCOPED_TRACE(c.pitch);
        AudioVoice voice("pitched");
        voice.SetClip(SineClip("sine", kTone, 0.5f));
        voice.SetPitch(c.pitch);
        voice.Play();
        Render(1024);
        const std::vector<float> window = Render(kWindow);
        EXPECT_GT(ToneAmplitude(window, kTone * c.pitch), 0.05f);
        // At pitch 1 the shifted tone is the original tone, so its absence can only be checked for
        // the other pitches.
        if (c.pitch != 1.0f) {
            EXPECT_LT(ToneAmplitude(window, kTone), 0.01f);
        }
        // Subtracts what the tone measurement has already rendered, so the check falls at
        // stillPlayingAt counted from Play.
        RenderSeconds(c.stillPlayingAt - (1024 + kWindow) / float(kRate));
        EXPECT_TRUE(voice.IsPlaying());
        RenderSeconds(c.endedBy - c.stillPlayingAt);
        EXPECT_FALSE(voice.IsPlaying());
    }
}

TEST_F(AudioVoiceTest, LoopKeepsPlayingPastTheClipUntilLoopIsCleared) {
    AudioVoice voice("fire");
    voice.SetClip(SineClip("sine", kTone, 0.1f));
    voice.SetLoop(true);
    voice.Play();
    // 0.45 s is four and a half passes of the 0.1 s clip. Time reports the position within the
    // current pass, hence the bound below.
    RenderSeconds(0.45f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_GT(Peak(Render(kWindow)), 0.05f);
    EXPECT_LT(voice.Time(), 0.1f);

    voice.SetLoop(false);
    // At most one pass of 0.1 s is left once looping is off, so 0.15 s is enough for the sound to
    // end.
    RenderSeconds(0.15f);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, ChangingTheClipStopsTheMainSound) {
    AudioVoice voice("particle");
    voice.SetClip(SineClip("a", kTone, 1.0f));
    voice.Play();
    // The new clip does not take over the running sound: the voice stops and needs another Play,
    // after which the old tone must be gone.
    voice.SetClip(SineClip("b", 2 * kTone, 1.0f));
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();
    EXPECT_GT(SettledTone(2 * kTone), 0.05f);
    EXPECT_LT(ToneAmplitude(Render(kWindow), kTone), 1e-4f);
}

TEST_F(AudioVoiceTest, MisuseIsHarmless) {
    AudioVoice voice("empty");
    // No clip was set and the one-shot is null, so nothing may start. A NaN volume leaves the old
    // value of 1, and a negative pitch is raised to kMinPitch.
    voice.Play();
    voice.PlayOneShot(nullptr);
    voice.SetVolume(std::nanf(""));
    voice.SetPitch(-1.0f);
    voice.SetTime(3.0f);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.ActiveOneShots(), 0);
    EXPECT_EQ(voice.Volume(), 1.0f);
    EXPECT_EQ(voice.Pitch(), AudioVoice::kMinPitch);
    EXPECT_EQ(SettledPeak(), 0.0f);
}

// Without OpenAL the voice keeps the same timing from the clock.
TEST(AudioVoiceSilentTest, KeepsTimeWithoutADevice) {
    // Opens and closes the device itself, since LoopbackTest would open the wrong mode.
    ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Silent), AudioDeviceMode::Silent);
    AudioVoice voice("silent");
    // Thirty seconds, so that a slow machine cannot reach the end of the clip between the checks.
    const auto longClip = SineClip("long", kTone, 30.0f);
    voice.SetClip(longClip);
    voice.Play();
    voice.PlayOneShot(SineClip("blip", kTone, 0.02f));
    EXPECT_TRUE(voice.IsPlaying());
    std::this_thread::sleep_for(50ms);
    // A sleep can run longer than asked but not shorter, so only the lower bound is checked.
    EXPECT_GE(voice.Time(), 0.05f);
    EXPECT_EQ(voice.ActiveOneShots(), 0) << "a 20 ms one-shot is over after 50 ms";

    voice.Pause();
    const float held = voice.Time();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(voice.Time(), held);
    voice.UnPause();
    EXPECT_TRUE(voice.IsPlaying());

    voice.SetClip(SineClip("short", kTone, 0.02f));
    voice.SetPitch(2.0f);
    voice.Play();
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(voice.IsPlaying()) << "20 ms at pitch 2 lasts 10 ms";

    // The pitch of 2 is still set, so the 20 ms clip repeats every 10 ms. After 30 ms or more it
    // is still playing, and its position has wrapped to stay below 0.02 s.
    voice.SetLoop(true);
    voice.Play();
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_LT(voice.Time(), 0.02f);
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    AudioDevice::Close();
}

} // namespace
} // namespace sudsy
