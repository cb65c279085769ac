/*
 * Checks URLs before they are fetched and makes them printable for the log. UrlRefusal() goes from
 * cheap checks to structural ones: length, characters, scheme, then the part after it, and returns
 * the first reason found. It relies on UrlScheme() for a lower-case scheme, which it compares
 * exactly with the allowed names, so those must be given in lower case.
 */
#include "platform/net/url.h"

#include <algorithm>
#include <cstdio>

namespace sudsy {
namespace {

constexpr std::size_t kMaxUrlBytes = 4096;
// Counts input bytes before escaping: 200 bytes that all need an escape print as 800 characters,
// plus the dots.
constexpr std::size_t kMaxLoggedBytes = 200;

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsUrlCharacter(char c) {
    if (IsAlpha(c) || IsDigit(c)) {
        return true;
    }
    constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=%";
    return kOthers.find(c) != std::string_view::npos;
}

} // namespace

std::string UrlScheme(std::string_view url) {
    if (url.empty() || !IsAlpha(url.front())) {
        return {};
    }
    std::string scheme;
    for (char c : url) {
        if (c == ':') {
            return scheme;
        }
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme += Lower(c);
    }
    // No colon was found, so what was read is not a scheme.
    return {};
}

std::string UrlRefusal(std::string_view url, std::initializer_list<std::string_view> allowed) {
    if (url.empty()) {
        return "empty URL";
    }
    if (url.size() > kMaxUrlBytes) {
        return "URL longer than " + std::to_string(kMaxUrlBytes) + " bytes";
    }
    if (!std::all_of(url.begin(), url.end(), IsUrlCharacter)) {
        return "URL holds a character that is not allowed (space, control, quote or non-ASCII)";
    }
    const std::string scheme = UrlScheme(url);
    if (scheme.empty()) {
        return "URL has no scheme";
    }
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end()) {
        return "scheme \"" + scheme + "\" is not allowed";
    }
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//") || rest.size() == 2) {
        return "URL is not of the form " + scheme + "://...";
    }
    return {};
}

std::string UrlForLog(std::string_view url) {
    std::string out;
    const std::string_view shown = url.substr(0, kMaxLoggedBytes);
    for (char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a literal "\x0A" in the URL cannot pass for an
        // escaped line feed.
        if (byte < 0x20 || byte >= 0x7F || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (url.size() > shown.size()) {
        out += "...";
    }
    return out;
}

} // namespace sudsy
