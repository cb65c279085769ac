/*
 * Checks a requested URL against the permitted schemes, works out the address to launch and passes
 * it to SDL, or only notes it while recording. Open() and LaunchAddress() apply the same scheme
 * list, so the two must change together. The recording flag and the records share one mutex, which
 * each access takes.
 */
#include "platform/device/url_opener.h"

#include "platform/log/log.h"
#include "platform/net/url.h"

#include <SDL.h>

#include <mutex>

namespace sudsy {
namespace {

struct OpenedUrlState {
    std::mutex mutex;
    bool recording = false;
    std::vector<UrlOpenRecord> records;
};

OpenedUrlState& OpenedUrls() {
    static OpenedUrlState state;
    return state;
}

// market://details?id=X -> https://play.google.com/store/apps/details?id=X, market://search?q=Y ->
// https://play.google.com/store/search?q=Y (the web pages Play serves for the store app's links).
std::string StoreWebPage(std::string_view url) {
    const std::string_view rest = url.substr(std::string_view("market://").size());
    if (rest.starts_with("search")) {
        return "https://play.google.com/store/" + std::string(rest);
    }
    return "https://play.google.com/store/apps/" + std::string(rest);
}

} // namespace

std::string UrlOpener::LaunchAddress(std::string_view url) {
    if (!UrlRefusal(url, {"https", "http", "market"}).empty()) {
        return {};
    }
#ifdef __ANDROID__
    return std::string(url);
#else
    return UrlScheme(url) == "market" ? StoreWebPage(url) : std::string(url);
#endif
}

bool UrlOpener::Open(std::string_view url) {
    // Checked here as well as in LaunchAddress, whose empty result cannot say why the URL was
    // refused.
    const std::string refusal = UrlRefusal(url, {"https", "http", "market"});
    const std::string launched = refusal.empty() ? LaunchAddress(url) : std::string();
    bool recording = false;
    {
        OpenedUrlState& recorder = OpenedUrls();
        // The flag is read once under the lock, so a request is either recorded or launched even
        // if SetRecording runs meanwhile. The scope ends before logging and launching, which
        // therefore do not hold the mutex.
        std::lock_guard lock(recorder.mutex);
        recording = recorder.recording;
        if (recording) {
            recorder.records.push_back({std::string(url), launched, refusal.empty()});
        }
    }
    // Comes before the recording exit, so a refused URL logs its error and returns false in tests
    // too.
    if (!refusal.empty()) {
        Log::Error("Refused to open URL \"" + UrlForLog(url) + "\": " + refusal);
        return false;
    }
    if (recording) {
        return true;
    }
    if (SDL_OpenURL(launched.c_str()) != 0) {
        Log::Error("Could not open URL \"" + UrlForLog(launched) + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::SetRecording(bool recording) {
    OpenedUrlState& recorder = OpenedUrls();
    std::lock_guard lock(recorder.mutex);
    recorder.recording = recording;
    recorder.records.clear();
}

bool UrlOpener::IsRecording() {
    OpenedUrlState& recorder = OpenedUrls();
    std::lock_guard lock(recorder.mutex);
    return recorder.recording;
}

std::vector<UrlOpenRecord> UrlOpener::Recorded() {
    OpenedUrlState& recorder = OpenedUrls();
    std::lock_guard lock(recorder.mutex);
    return recorder.records;
}

} // namespace sudsy
