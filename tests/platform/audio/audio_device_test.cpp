/*
 * Tests the modes of AudioDevice, which is one device shared by the whole process. Loopback hands
 * its mix to the test through Render, Null plays in real time without being heard, and Silent
 * keeps voices working with no OpenAL at all. Each test opens the mode it needs and closes the
 * device at its end. The last one switches modes under living clips and voices.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/audio_test_support.h"
#include "platform/audio/audio_voice.h"

#include <chrono>
#include <thread>

namespace sudsy {
namespace {

using namespace audio_test;

TEST(AudioDeviceTest, LoopbackRendersSilenceUntilSomethingPlays) {
    ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback);
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_TRUE(AudioDevice::HasAl());
    const std::vector<float> quiet = Render(512);
    // Render counts in frames, so the buffer holds 512 samples for each loopback channel.
    ASSERT_EQ(quiet.size(), 512u * AudioDevice::kLoopbackChannels);
    EXPECT_EQ(Peak(quiet), 0.0f);

    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_FALSE(AudioDevice::HasAl());
    // A closed device also reports Silent as its mode, so only IsOpen tells closed from opened as
    // silent.
    EXPECT_EQ(AudioDevice::Mode(), AudioDeviceMode::Silent);
    EXPECT_TRUE(Render(512).empty()) << "only the loopback device renders";
}

// Needs OpenAL to pick its backend here or under ALSOFT_DRIVERS=null (as CTest runs it): a Default open
// earlier in the same process without it fixes a real backend, and Null then falls back to Silent.
TEST(AudioDeviceTest, NullDevicePlaysInRealTime) {
    ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Null), AudioDeviceMode::Null);
    EXPECT_TRUE(AudioDevice::HasAl());
    AudioVoice voice("null");
    voice.SetClip(SineClip("blip", kTone, 0.05f));
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    // The clip lasts 50 milliseconds and ends in real time, so the test polls for it. The 5 second
    // limit keeps a device that never advances from hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (voice.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(voice.IsPlaying()) << "the null device mixes on its own and the clip ends";
    AudioDevice::Close();
}

TEST(AudioDeviceTest, SilentModeWorksWithoutOpenAl) {
    ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Silent), AudioDeviceMode::Silent);
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_FALSE(AudioDevice::HasAl());
    const auto clip = SineClip("sine", kTone, 0.5f);
    EXPECT_EQ(clip->Frames(), kRate / 2);
    AudioVoice voice("silent");
    voice.SetClip(clip);
    voice.Play();
    // Without OpenAL the voice still has to report that it is playing, so game code that asks
    // behaves the same in this mode.
    EXPECT_TRUE(voice.IsPlaying());
    AudioDevice::Close();
}

// Clips and voices outlive a device: closing stops them, and they sound again on the next device.
TEST(AudioDeviceTest, ClipsAndVoicesCarryOverToTheNextDevice) {
    const AudioDeviceMode between[] = {AudioDeviceMode::Loopback, AudioDeviceMode::Silent, AudioDeviceMode::Null};
    for (AudioDeviceMode mode : between) {
        SCOPED_TRACE(ToString(mode));
        ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback);
        const auto clip = SineClip("sine", kTone, 1.0f);
        AudioVoice voice("carried");
        voice.SetClip(clip);
        voice.SetVolume(0.5f);
        voice.Play();
        voice.PlayOneShot(clip);
        const float before = SettledTone();

        // Opening a mode replaces the open device without a Close in between. Both the
        // looping-capable main sound and the one-shots must have stopped.
        ASSERT_EQ(AudioDevice::Open(mode), mode);
        EXPECT_FALSE(voice.IsPlaying());
        EXPECT_EQ(voice.ActiveOneShots(), 0);
        ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback);
        voice.Play();
        voice.PlayOneShot(clip);
        // The volume was set once, before the first switch. The same tone within 1 percent shows
        // that the voice kept its volume and clip and that both sounds are playing again.
        EXPECT_NEAR(SettledTone(), before, 0.01f * before);
    }
    AudioDevice::Close();
}

} // namespace
} // namespace sudsy
