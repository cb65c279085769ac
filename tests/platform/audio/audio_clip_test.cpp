/*
 * Tests how AudioClip finds, decodes, caches and releases sound data. The fixture points the
 * AudioAssets search directories at a temporary directory, the tests write real sound files there
 * with libsndfile, and the clips are loaded back by path. Playback checks open the loopback
 * device, play the clip through an AudioVoice and measure the rendered tone. Search directories
 * and the clip cache are shared by the whole process, so the fixture puts them back after each
 * test.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/audio_voice.h"

#include <sndfile.h>

#include <fstream>

namespace sudsy {
namespace {

using namespace audio_test;
namespace fs = std::filesystem;

// Samples are interleaved and libsndfile counts in frames, so the sample count is divided by the
// channels: 200 stereo samples are 100 frames. The library converts the 16-bit input to the format
// asked for. Closing completes the file, so it has to happen before anything loads it. A failed
// ASSERT returns from this helper only, not from the test that called it.
void WriteSound(const fs::path& path, int format, int channels, int rate, const std::vector<std::int16_t>& samples) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels)),
              static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
}

// Root mean square, a measure of loudness that can be compared even when single samples differ
// after lossy coding. The samples must not be empty, as the sum is divided by their count.
double Rms(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) {
        sum += double(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override { AudioAssets::SetSearchDirs({m_dir.Path()}); }
    // Without this, later tests would look for files in a directory that is gone, or get clips
    // cached by an earlier test under the same path.
    void TearDown() override {
        AudioAssets::ResetSearchDirs();
        AudioClip::ClearCache();
    }

    void Write(const std::string& name, int format, int channels, int rate, float seconds) {
        WriteSound(m_dir.Path() / name, format, channels, rate, Sine(kTone, seconds, 0.5f, channels, rate));
    }

    TempDir m_dir;
};

TEST_F(AudioClipTest, DecodesWavAndOgg) {
    struct Case {
        const char* file;
        int format;
        int channels;
        int rate;
        bool lossless;
    };
    const Case cases[] = {
        {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, true},
        {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, true},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000, false},
        {"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, false},
        {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.format, c.channels, c.rate, 0.25f);
        std::string error;
        // The "./" in front checks that paths are normalised: Path must come back as the directory
        // plus the plain file name.
        const auto clip = AudioClip::Load(std::string("./") + c.file, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Name(), fs::path(c.file).stem().string());
        EXPECT_EQ(clip->Path(), (m_dir.Path() / c.file).string());
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_NEAR(clip->Length(), 0.25f, 0.005f);
        const std::vector<std::int16_t> original = Sine(kTone, 0.25f, 0.5f, c.channels, c.rate);
        // 16-bit WAV has to give back exactly the samples written. The float and Vorbis files go
        // through a conversion, so only their loudness is compared, within 5 percent.
        if (c.lossless) {
            EXPECT_EQ(clip->Samples(), original);
        } else {
            EXPECT_NEAR(Rms(clip->Samples()) / Rms(original), 1.0, 0.05);
        }
    }
}

// Once OpenAL holds a file's sound its decoded copy is freed; a reopened device decodes the file again.
TEST_F(AudioClipTest, LoadedClipPlaysAndFreesItsSamplesOnceUploaded) {
    Write("tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, kRate, 1.0f);
    std::string error;
    const auto clip = AudioClip::Load("tone.ogg", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FALSE(clip->Samples().empty());
    // The first pass ends with the samples freed and the device closed, so the tone heard in the
    // second pass can only come from decoding the file again. The inner block destroys the voice
    // before the device closes. Length must still be right without samples, as it is kept apart
    // from them.
    for (int opened = 0; opened < 2; ++opened) {
        ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback);
        {
            AudioVoice voice("voice");
            voice.SetClip(clip);
            voice.Play();
            EXPECT_GT(SettledTone(), 0.1f) << "opened " << opened + 1 << " times";
        }
        EXPECT_TRUE(clip->Samples().empty());
        EXPECT_NEAR(clip->Length(), 1.0f, 0.005f);
        AudioDevice::Close();
    }
    // A scene's clip lets its decoded copy go when the scene loads; its first play decodes the file again.
    const auto unheard = AudioClip::Load("tone.ogg", error);
    ASSERT_NE(unheard, nullptr) << error;
    // Here the samples are dropped before any device has held the sound, so the first play has
    // nothing in memory to upload and must go back to the file.
    unheard->DropSamples();
    EXPECT_TRUE(unheard->Samples().empty());
    EXPECT_NEAR(unheard->Length(), 1.0f, 0.005f);
    ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback);
    {
        AudioVoice voice("voice");
        voice.SetClip(unheard);
        voice.Play();
        EXPECT_GT(SettledTone(), 0.1f) << "decoded when played";
    }
    AudioDevice::Close();

    // Clips made from samples have no file to decode again: they keep them.
    const auto made = SineClip("made", kTone, 0.5f);
    ASSERT_EQ(AudioDevice::Open(AudioDeviceMode::Loopback), AudioDeviceMode::Loopback);
    {
        AudioVoice voice("voice");
        voice.SetClip(made);
        voice.Play();
        EXPECT_GT(SettledTone(), 0.1f);
    }
    EXPECT_FALSE(made->Samples().empty());
    AudioDevice::Close();
}

TEST_F(AudioClipTest, RefusesWhatItCannotPlayNamingThePath) {
    // The files are written to the outer directory, then the search is narrowed to the empty inner
    // one. Relative names can then reach them only by climbing out with "..", which must be
    // refused. Since secret.wav is a valid sound, its refusal is due to the path alone.
    std::ofstream(m_dir.Path() / "garbage.wav") << "RIFF but not really a wave file at all";
    std::ofstream(m_dir.Path() / "empty.ogg");
    Write("surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 44100, 0.1f);
    Write("secret.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 0.1f);
    const fs::path inner = m_dir.Path() / "inner";
    fs::create_directory(inner);
    AudioAssets::SetSearchDirs({inner});

    struct Case {
        std::string path;
        std::string mentions;
    };
    // Absolute paths do not go through the search directories, so those cases get as far as
    // opening the file and fail for its contents: undecodable data, or 3 channels in an otherwise
    // valid WAV. The error has to name the path as the caller gave it, along with the reason.
    const Case cases[] = {
        {"missing.wav", "'missing.wav' not found"},
        {"../garbage.wav", "'../garbage.wav' refused"},
        {"sub/../../secret.wav", "refused"},
        {(m_dir.Path() / "missing.wav").string(), (m_dir.Path() / "missing.wav").string()},
        {(m_dir.Path() / "garbage.wav").string(), "could not be decoded"},
        {(m_dir.Path() / "empty.ogg").string(), "could not be decoded"},
        {(m_dir.Path() / "surround.wav").string(), "3 channels"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(AudioClip::Load(c.path, error), nullptr);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(AudioClipTest, FirstSearchDirectoryWithTheFileWins) {
    TempDir generated;
    // The two files called drop.wav differ in length, 0.1 and 0.3 seconds, so the loaded length
    // tells which directory won. The sound fire.wav exists only in the second directory, which
    // shows that the search goes on when the first has no match.
    Write("drop.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 0.1f);
    WriteSound(generated.Path() / "drop.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, Sine(kTone, 0.3f, 0.5f));
    fs::create_directory(generated.Path() / "sounds");
    WriteSound(generated.Path() / "sounds" / "fire.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
               Sine(kTone, 0.2f, 0.5f));
    AudioAssets::AddSearchDir(generated.Path());
    // Adding the same directory again must not create a second entry.
    AudioAssets::AddSearchDir(generated.Path());
    EXPECT_EQ(AudioAssets::SearchDirs().size(), 2u);

    std::string error;
    const auto drop = AudioClip::Load("drop.wav", error);
    ASSERT_NE(drop, nullptr) << error;
    EXPECT_NEAR(drop->Length(), 0.1f, 0.001f);
    const auto fire = AudioClip::Load("sounds/fire.wav", error);
    ASSERT_NE(fire, nullptr) << error;
    EXPECT_NEAR(fire->Length(), 0.2f, 0.001f);
}

TEST_F(AudioClipTest, CacheSharesOneClipPerFileAndForgetsFailures) {
    std::string error;
    // The file does not exist yet. If this failure were remembered, the load after writing the
    // file would fail as well.
    EXPECT_EQ(AudioClip::LoadCached("late.wav", error), nullptr);
    Write("late.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 0.1f);
    const auto first = AudioClip::LoadCached("late.wav", error);
    ASSERT_NE(first, nullptr) << error;
    // The plain, dotted and absolute spellings name the same file, so the cache has to resolve a
    // path before looking it up.
    EXPECT_EQ(AudioClip::LoadCached("./late.wav", error), first);
    EXPECT_EQ(AudioClip::LoadCached((m_dir.Path() / "late.wav").string(), error), first);

    AudioClip::ClearCache();
    EXPECT_NE(AudioClip::LoadCached("late.wav", error), first);
}

TEST(AudioClipSamplesTest, KeepsMetadataAndRefusesWhatItCannotPlay) {
    // 2 × 11025 + 1 samples make 11025 whole stereo frames with one sample left over. At 22050
    // frames per second that is 0.5 seconds.
    const AudioClip stereo("gen", std::vector<std::int16_t>(2 * 11025 + 1), 2, 22050);
    EXPECT_EQ(stereo.Name(), "gen");
    EXPECT_EQ(stereo.Frames(), 11025) << "a trailing half frame is dropped";
    EXPECT_FLOAT_EQ(stereo.Length(), 0.5f);
    EXPECT_TRUE(stereo.Path().empty());

    // No channels, too many channels and a rate of zero each give an empty clip instead of a
    // failure in the constructor. Length is then 0 and not the result of dividing by a zero rate.
    for (auto [channels, rate] : {std::pair{0, 44100}, std::pair{6, 44100}, std::pair{1, 0}}) {
        const AudioClip bad("bad", std::vector<std::int16_t>(600), channels, rate);
        EXPECT_EQ(bad.Frames(), 0);
        EXPECT_EQ(bad.Length(), 0.0f);
    }
}

} // namespace
} // namespace sudsy
