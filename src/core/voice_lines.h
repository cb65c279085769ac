#pragma once

#include <memory>
#include <string>

#include "platform/lang/strings.h"

namespace sudsy {

class AudioClip;

// The spoken clips of the strings tables: every "instruction.*" and "praise.*" key of every language is
// synthesised at build time (tools/voice) into sounds/voice/<language>/<key>.wav of the generated sounds.
class VoiceLines {
public:
    // The language whose clip stands in when a language has none of its own.
    static constexpr const char* kFallbackLanguage = Strings::kEnglish;
    static constexpr const char* kWellDone = "praise.well_done";
    static constexpr const char* kTryAgain = "praise.try_again";

    // Whether the build speaks this key: an "instruction." or "praise." key of letters, digits, '_', '-' and '.'.
    static bool IsSpoken(const std::string& key);
    // The asset path of the clip of `key` in `language` ("sounds/voice/de/praise.well_done.wav").
    static std::string ClipPath(const std::string& key, const std::string& language);
    // The clip of `key` in `language`, else in the fallback language; null when neither was synthesised (a
    // build without espeak-ng has none) or the key is not spoken.
    static std::shared_ptr<AudioClip> Find(const std::string& key, const std::string& language);
};

} // namespace sudsy
