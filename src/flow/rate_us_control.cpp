/*
 * Builds the store link from an application identifier and hands it to the system on request.
 * Start prepares url, and RateUs builds it itself if it is still empty, so it also works before
 * Start has run.
 */
#include "flow/rate_us_control.h"

#include <algorithm>

#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {
namespace {

// Plain ASCII ranges, independent of the locale: "com.example.game_2" passes, "my-game" fails on
// the hyphen, and an empty string fails too.
bool IsIdentifier(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
}

} // namespace

void RateUsControl::describe(TypeInfo<RateUsControl>& t) {
    t.field("bundleIdentifier", &RateUsControl::bundleIdentifier)
        .doc("Empty: the build's application identifier. Letters, digits, '.' and '_' only; anything else is refused "
             "(logged) in favour of the build's identifier.")
        .method("RateUs", &RateUsControl::RateUs)
        .doc("Opens the store page through the system.")
        .about("The rating link: the store page \"market://details?id=\" + the application identifier.");
}

void RateUsControl::Start() {
    url = Link();
}

void RateUsControl::RateUs() {
    if (url.empty()) {
        url = Link();
    }
    UrlOpener::Open(url);
}

// An empty identifier is a normal setting and is not logged. A refused one is cleared, so both
// take the build's identifier below.
std::string RateUsControl::Link() const {
    std::string id = bundleIdentifier;
    if (!id.empty() && !IsIdentifier(id)) {
        Log::Error("RateUsControl: \"" + id + "\" is not an application identifier; using the build's");
        id.clear();
    }
    return kPrefix + (id.empty() ? BuildSettings::ApplicationId() : id);
}

} // namespace sudsy
