/*
 * Turns a path string from scene data into a clip in two steps: ResolveSoundFile builds an ordered
 * list of candidates and takes the first that is a regular file, then FieldCodec's Load decodes
 * that file. Failures reach the load context as text and leave the target field as it was.
 */
#include "platform/audio/audio_clip_codec.h"

#include <system_error>
#include <vector>

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"

namespace sudsy {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSoundFolder = "sounds";

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

} // namespace

fs::path GeneratedSoundDir() {
    return fs::path(SUDSY_GENERATED_SOUND_DIR);
}

std::optional<fs::path> ResolveSoundFile(const std::string& assetPath, const fs::path& assetRoot, std::string& error) {
    if (assetPath.empty()) {
        error = "audio clip '' refused: the path is empty";
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path asked(assetPath);
    if (asked.is_absolute()) {
        if (fs::is_regular_file(asked, ec)) {
            return asked;
        }
        error = "audio clip " + Quoted(asked) + " not found";
        return std::nullopt;
    }
    const fs::path relative = asked.lexically_normal();
    if (relative.empty() || relative.has_root_path() || *relative.begin() == "..") {
        error = "audio clip " + Quoted(asked) + " refused: it leaves the asset directories";
        return std::nullopt;
    }

    std::vector<fs::path> candidates;
    // Asset root and search directories may name the same place; skipping repeats keeps the first
    // position and lists each path once in the error.
    const auto consider = [&](const fs::path& candidate) {
        for (const fs::path& known : candidates) {
            if (known == candidate) {
                return;
            }
        }
        candidates.push_back(candidate);
    };
    if (!assetRoot.empty()) {
        consider(fs::absolute(assetRoot, ec) / relative);
    }
    for (const fs::path& dir : AudioAssets::SearchDirs()) {
        consider(fs::absolute(dir, ec) / relative);
    }
    const fs::path generated = GeneratedSoundDir();
    // The folder name is replaced by the generator's directory: "sounds/ui/tap.wav" is looked for
    // as "ui/tap.wav" there. A path outside that folder gets no such candidate.
    if (!generated.empty() && *relative.begin() == kSoundFolder) {
        consider(generated / relative.lexically_relative(kSoundFolder));
    }

    // Order decides: a file under the asset root hides one of the same name in the later places.
    for (const fs::path& candidate : candidates) {
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    error = "audio clip " + Quoted(asked) + " not found (looked for";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        error += (i == 0 ? " " : ", ") + Quoted(candidates[i]);
    }
    error += ")";
    return std::nullopt;
}

void FieldCodec<std::shared_ptr<AudioClip>>::Load(std::shared_ptr<AudioClip>& out, const Json& j, LoadContext& ctx) {
    // Null is a valid value and clears the field, also when only validating.
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected an audio clip path (a string) or null, got " + JsonKind(j));
        return;
    }
    std::string error;
    const std::optional<fs::path> file = ResolveSoundFile(j.get<std::string>(), ctx.assetRoot, error);
    if (!file) {
        ctx.Error(error);
        return;
    }
    // The resolved path is absolute, so the backend takes it as it is.
    std::shared_ptr<AudioClip> clip =
        ctx.validateOnly ? AudioClip::Load(file->string(), error) : AudioClip::LoadCached(file->string(), error);
    if (!clip) {
        ctx.Error(error);
        return;
    }
    // When validating, the clip is released on return and the field stays untouched. Otherwise the
    // clip may be one the cache already shares; dropping its samples leaves any OpenAL buffer it
    // has in place.
    if (!ctx.validateOnly) {
        // Decoded to check it; the sound is decoded again when first played.
        clip->DropSamples();
        out = std::move(clip);
    }
}

} // namespace sudsy
