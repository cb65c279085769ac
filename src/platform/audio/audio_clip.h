#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sudsy {

// A decoded sound: interleaved 16-bit PCM, mono or stereo, uploaded to an OpenAL buffer when it is first played
// on a device with OpenAL (scene loading uploads its clips at once). A clip decoded from a file then frees its samples
// (OpenAL holds its own copy) and decodes the file again only if a reopened device needs them; a clip made from samples
// keeps them. Without a device the clip keeps its samples and metadata and plays silently.
class AudioClip {
public:
    // `samples` are interleaved frames. Channels other than 1 or 2, or a sample rate <= 0, log once and give
    // an empty clip.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes a WAV or OGG file (any format libsndfile reads) named by an asset path, resolved through
    // AudioAssets. The clip is named after the file without its extension. Returns null with `error` naming
    // the path when the file is missing, undecodable or has more than two channels.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath, std::string& error);
    // Load, sharing one clip per resolved file while it is held anywhere; failures are not remembered.
    static std::shared_ptr<AudioClip> LoadCached(const std::string& assetPath, std::string& error);
    // Forgets the cached clip of this file (it changed on disk): the next LoadCached reads it anew.
    static void Forget(const std::filesystem::path& file);
    static void ClearCache();

    const std::string& Name() const { return m_name; }
    // The resolved file, empty for clips made from samples.
    const std::string& Path() const { return m_path; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    std::int64_t Frames() const;
    // In seconds.
    float Length() const;
    // Lets a file's decoded samples go until the clip is first played, which decodes the file again: a scene's
    // clips hold no sound until they are heard (the level names every clip of the game, and plays a few).
    void DropSamples();
    // The decoded samples; empty for a clip from a file once OpenAL holds them.
    const std::vector<std::int16_t>& Samples() const { return m_samples; }

private:
    friend class AudioDevice;
    friend class AudioTrack;

    // The OpenAL buffer, uploading it first if needed; 0 when there is no OpenAL context or nothing to play.
    unsigned AlBuffer();
    void ReleaseAl();

    std::string m_name;
    std::string m_path;
    std::vector<std::int16_t> m_samples;
    std::int64_t m_frames = 0;
    int m_channels = 1;
    int m_sampleRate = 44100;
    unsigned m_buffer = 0;
    bool m_uploadFailed = false;
};

} // namespace sudsy
