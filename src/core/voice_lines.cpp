/*
 * Turns a strings key and a language into a loaded sound clip. The key is checked first because it
 * becomes a file name; then the wanted language and the fallback go in turn through path building,
 * file lookup and loading. The first clip that loads is returned, and when none does the caller
 * gets null and a debug line is logged.
 */
#include "core/voice_lines.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/log/log.h"

namespace sudsy {
namespace {

constexpr const char* kSpokenPrefixes[] = {"instruction.", "praise."};

bool IsKeyCharacter(char c) {
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// A language becomes a folder name, so dots and slashes are refused: "de" and "pt-BR" pass, "" and
// "../x" do not.
bool IsLanguage(const std::string& language) {
    return !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

} // namespace

bool VoiceLines::IsSpoken(const std::string& key) {
    const bool prefixed =
        std::any_of(std::begin(kSpokenPrefixes), std::end(kSpokenPrefixes), [&key](const std::string& prefix) {
            // The size test demands something after the prefix: "praise." alone is refused,
            // "praise.a" passes.
            return key.size() > prefix.size() && key.starts_with(prefix);
        });
    // The key names a file: nothing that could climb out of the clips' folder.
    return prefixed && std::all_of(key.begin(), key.end(), IsKeyCharacter) && key.find("..") == std::string::npos;
}

std::string VoiceLines::ClipPath(const std::string& key, const std::string& language) {
    return "sounds/voice/" + language + "/" + key + ".wav";
}

std::shared_ptr<AudioClip> VoiceLines::Find(const std::string& key, const std::string& language) {
    if (!IsSpoken(key)) {
        Log::Debug("Voice: '" + key + "' is not a spoken key");
        return nullptr;
    }
    std::string error;
    for (const std::string& candidate : {language, std::string(kFallbackLanguage)}) {
        if (!IsLanguage(candidate)) {
            continue;
        }
        // The asset folders first, then the generated sounds, where the build writes the clips.
        const std::optional<std::filesystem::path> file = ResolveSoundFile(ClipPath(key, candidate), {}, error);
        if (!file) {
            continue;
        }
        if (std::shared_ptr<AudioClip> clip = AudioClip::LoadCached(file->string(), error)) {
            return clip;
        }
    }
    Log::Debug("Voice: no clip for " + key + " (" + error + ")");
    return nullptr;
}

} // namespace sudsy
