#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/reflect/field_codec.h"

namespace sudsy {

class AudioClip;

// Finds the sound file a scene names. Relative paths ("sounds/drop.wav") are tried under the scene's asset root,
// then under the audio backend's search directories (AudioAssets), then, for paths in the "sounds/" folder, in
// the directory the build's sound generator writes to ("sounds/drop.wav" is its "drop.wav"). Paths that climb out
// ("../x.wav") are refused; absolute paths are taken as they are. Nothing, with `error` naming the path and the
// places looked in, when no file is found.
std::optional<std::filesystem::path> ResolveSoundFile(const std::string& assetPath,
                                                      const std::filesystem::path& assetRoot, std::string& error);

// The directory the build's sound generator writes to; empty when the build has none.
std::filesystem::path GeneratedSoundDir();

// Audio clips in scene data are asset paths, or null for none. Loading decodes through the backend's clip cache,
// so every source naming one file shares one clip; validation decodes the file without keeping it (and without
// an audio device).
template <> struct FieldCodec<std::shared_ptr<AudioClip>> : PlainCopy<std::shared_ptr<AudioClip>> {
    static std::string Name() { return "audio clip"; }
    static void Load(std::shared_ptr<AudioClip>& out, const Json& j, LoadContext& ctx);
};

} // namespace sudsy
