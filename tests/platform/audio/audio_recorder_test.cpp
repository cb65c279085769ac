/*
 * Tests the log that AudioRecorder keeps of what voices were asked to do, which lets a test check
 * sound behaviour without listening. Voices report to one recorder shared by the process, so the
 * fixture empties it and switches it on before each test, and switches it off and empties it
 * afterwards. No test here opens a device: the requests are recorded, not the sound.
 */
#include "platform/audio/audio_recorder.h"

#include "platform/audio/audio_test_support.h"
#include "platform/audio/audio_voice.h"

namespace sudsy {
namespace {

using namespace audio_test;
using Kind = AudioEventKind;

class AudioRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioRecorder::Clear();
        AudioRecorder::SetEnabled(true);
    }
    void TearDown() override {
        AudioRecorder::SetEnabled(false);
        AudioRecorder::Clear();
    }
};

TEST_F(AudioRecorderTest, ListsWhatEachVoiceWasAskedInOrder) {
    AudioVoice drop("dropSrc");
    AudioVoice special("specialSrc1");
    drop.SetClip(SineClip("drop", kTone, 0.2f));
    drop.SetVolume(0.3f);
    // Setting the same volume again, like the repeated SetMute(true) below, must add no event;
    // only changes are logged.
    drop.SetVolume(0.3f);
    drop.Play();
    drop.SetMute(true);
    drop.SetMute(true);
    drop.Play();
    special.SetVolume(0.5f);
    special.PlayOneShot(SineClip("pop", kTone, 0.2f), 0.5f);
    special.Pause();
    special.UnPause();
    drop.SetMute(false);
    drop.Stop();
    special.Play();

    // The value depends on the kind: the volume for Play, 1 or 0 for Mute, and for a one-shot the
    // voice volume times its scale, 0.5 × 0.5 = 0.25. The last field is the mute state, so playing
    // while muted is still listed, with its volume of 0.3. The second voice has no clip of its
    // own, so its name is empty except for the one-shot.
    const std::vector<AudioEvent> expected = {
        {Kind::Volume, "dropSrc", "drop", 0.3f, false}, {Kind::Play, "dropSrc", "drop", 0.3f, false},
        {Kind::Mute, "dropSrc", "drop", 1.0f, true},    {Kind::Play, "dropSrc", "drop", 0.3f, true},
        {Kind::Volume, "specialSrc1", "", 0.5f, false}, {Kind::OneShot, "specialSrc1", "pop", 0.25f, false},
        {Kind::Pause, "specialSrc1", "", 0.0f, false},  {Kind::UnPause, "specialSrc1", "", 0.0f, false},
        {Kind::Mute, "dropSrc", "drop", 0.0f, false},   {Kind::Stop, "dropSrc", "drop", 0.0f, false},
        {Kind::Play, "specialSrc1", "", 0.5f, false},
    };
    const std::vector<AudioEvent> events = AudioRecorder::Take();
    // The sizes must match before the loop, which indexes both lists.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i], expected[i]) << "event " << i << ": " << ToString(events[i].kind) << " " << events[i].voice
                                          << " " << events[i].clip << " " << events[i].value;
    }
    EXPECT_TRUE(AudioRecorder::Events().empty()) << "Take clears";
}

TEST_F(AudioRecorderTest, RecordsNothingWhileDisabled) {
    // The fixture has just switched recording on, so this has to come before the voice is used.
    AudioRecorder::SetEnabled(false);
    AudioVoice voice("voice");
    voice.SetClip(SineClip("clip", kTone, 0.2f));
    voice.Play();
    voice.SetMute(true);
    EXPECT_TRUE(AudioRecorder::Events().empty());
}

} // namespace
} // namespace sudsy
