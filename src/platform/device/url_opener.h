#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sudsy {

struct UrlOpenRecord {
    std::string url;      // as requested
    std::string launched; // what went (or, recording, would have gone) to the system; "" when refused
    bool opened = false;  // false when refused or when the system could not open it
};

// Opens links in the system's browser or store app: https, http and market URLs only. Anything else (javascript:,
// file:, intent:, a bare path, a leading '-', spaces, control or non-ASCII characters) is refused with the error
// line "Refused to open URL ...". Launching never goes through a shell (SDL_OpenURL). On desktop, market:// links
// become their Google Play web page; on Android they go to the store app as they are.
class UrlOpener {
public:
    // Returns whether the URL was handed to the system (or, while recording, would have been).
    static bool Open(std::string_view url);

    // The address Open() would hand to the system, "" if it would refuse `url`. Logs nothing.
    static std::string LaunchAddress(std::string_view url);

    // Recording (for tests): Open() records each request and its result instead of launching anything.
    // Switching either way clears the records.
    static void SetRecording(bool recording);
    static bool IsRecording();
    static std::vector<UrlOpenRecord> Recorded();
};

} // namespace sudsy
