#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_device.h"
#include "platform/log/log.h"

#include <AL/al.h>
#include <sndfile.h>

#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace sudsy {
namespace {

// Clips in use by file: one clip per file for as long as something holds it (a scene, the surviving sound player,
// a voice), so that a long game does not pile up every sound and spoken line it ever played.
struct ClipCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
};

// Never destroyed, like the device state: no clip is torn down during static destruction.
ClipCache& Cache() {
    static ClipCache* cache = new ClipCache;
    return *cache;
}

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

struct Decoded {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
};

// The whole sound of a file; nullopt with `error` (naming `assetPath` and the file) when it cannot be played.
std::optional<Decoded> DecodeFile(const std::string& assetPath, const std::string& path, std::string& error) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(path.c_str(), SFM_READ, &info));
    if (!sound) {
        error = "Audio clip '" + assetPath + "' (" + path + ") could not be decoded: " + sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels != 1 && info.channels != 2) {
        error = "Audio clip '" + assetPath + "' (" + path + ") has " + std::to_string(info.channels) +
                " channels, only mono or stereo play";
        return std::nullopt;
    }
    // Floating-point sources (Vorbis) may overshoot full scale; clip instead of wrapping.
    sf_command(sound.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    // Read in chunks rather than trusting the frame count of the header.
    constexpr sf_count_t kChunkFrames = 16384;
    Decoded decoded{{}, info.channels, info.samplerate};
    std::vector<std::int16_t>& samples = decoded.samples;
    for (;;) {
        const size_t used = samples.size();
        samples.resize(used + static_cast<size_t>(kChunkFrames * info.channels));
        const sf_count_t read = sf_readf_short(sound.get(), samples.data() + used, kChunkFrames);
        samples.resize(used + static_cast<size_t>(read * info.channels));
        if (read < kChunkFrames) {
            break;
        }
    }
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
        error = "Audio clip '" + assetPath + "' (" + path + ") could not be decoded: " + sf_strerror(sound.get());
        return std::nullopt;
    }
    return decoded;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_channels(channels), m_sampleRate(sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        Log::Error("Audio clip '" + m_name + "': " + std::to_string(channels) + " channels at " +
                   std::to_string(sampleRate) + " Hz is not playable (mono or stereo only)");
        m_samples.clear();
        m_channels = 1;
        m_sampleRate = 44100;
    }
    // A trailing partial frame would make the upload fail.
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<size_t>(m_channels));
    m_frames = static_cast<std::int64_t>(m_samples.size()) / m_channels;
    AudioDevice::Register(this);
}

AudioClip::~AudioClip() {
    AudioDevice::Unregister(this);
    ReleaseAl();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath, std::string& error) {
    const std::optional<std::filesystem::path> file = AudioAssets::Resolve(assetPath, error);
    if (!file) {
        return nullptr;
    }
    const std::string path = file->string();
    std::optional<Decoded> decoded = DecodeFile(assetPath, path, error);
    if (!decoded) {
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(file->stem().string(), std::move(decoded->samples), decoded->channels,
                                            decoded->sampleRate);
    clip->m_path = path;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadCached(const std::string& assetPath, std::string& error) {
    const std::optional<std::filesystem::path> file = AudioAssets::Resolve(assetPath, error);
    if (!file) {
        return nullptr;
    }
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(*file, ec);
    if (ec) {
        key = *file;
    }
    ClipCache& cache = Cache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto found = cache.clips.find(key.string()); found != cache.clips.end()) {
            if (std::shared_ptr<AudioClip> held = found->second.lock()) {
                return held;
            }
        }
    }
    std::shared_ptr<AudioClip> clip = Load(assetPath, error);
    if (clip) {
        std::lock_guard lock(cache.mutex);
        // Another thread may have loaded it meanwhile; keep the first so every caller shares one clip.
        std::weak_ptr<AudioClip>& entry = cache.clips[key.string()];
        if (std::shared_ptr<AudioClip> first = entry.lock()) {
            return first;
        }
        entry = clip;
    }
    return clip;
}

void AudioClip::Forget(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
    if (ec) {
        key = file;
    }
    ClipCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.clips.erase(key.string());
}

void AudioClip::ClearCache() {
    ClipCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
}

std::int64_t AudioClip::Frames() const {
    return m_frames;
}

float AudioClip::Length() const {
    return static_cast<float>(Frames()) / static_cast<float>(m_sampleRate);
}

unsigned AudioClip::AlBuffer() {
    if (m_buffer != 0 || m_uploadFailed || m_frames == 0 || !AudioDevice::HasAl()) {
        return m_buffer;
    }
    if (m_samples.empty()) {
        // Let go when the scene loaded, or freed after an earlier upload to a device that was reopened since.
        std::string error;
        std::optional<Decoded> decoded = DecodeFile(m_name, m_path, error);
        if (!decoded || decoded->channels != m_channels ||
            static_cast<std::int64_t>(decoded->samples.size()) != m_frames * m_channels) {
            m_uploadFailed = true;
            Log::Error(decoded ? "Audio clip '" + m_name + "' (" + m_path + ") changed on disk; it plays silently"
                               : error);
            return 0;
        }
        m_samples = std::move(decoded->samples);
    }
    const size_t bytes = m_samples.size() * sizeof(std::int16_t);
    if (bytes <= static_cast<size_t>(std::numeric_limits<ALsizei>::max())) {
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() == AL_NO_ERROR) {
            alBufferData(buffer, m_channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_samples.data(),
                         static_cast<ALsizei>(bytes), m_sampleRate);
            if (alGetError() == AL_NO_ERROR) {
                m_buffer = buffer;
                if (!m_path.empty()) {
                    std::vector<std::int16_t>().swap(m_samples);
                }
                return m_buffer;
            }
            alDeleteBuffers(1, &buffer);
        }
    }
    m_uploadFailed = true;
    Log::Error("Audio clip '" + m_name + "' could not be uploaded to OpenAL; it plays silently");
    return 0;
}

void AudioClip::DropSamples() {
    if (!m_path.empty()) {
        std::vector<std::int16_t>().swap(m_samples);
    }
}

void AudioClip::ReleaseAl() {
    if (m_buffer != 0 && AudioDevice::HasAl()) {
        ALuint buffer = m_buffer;
        alDeleteBuffers(1, &buffer);
    }
    m_buffer = 0;
    m_uploadFailed = false;
}

} // namespace sudsy
