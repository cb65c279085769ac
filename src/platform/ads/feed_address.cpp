/*
 * Turns a picture reference found in a feed into an address to fetch or a reason for refusing it.
 * ResolveFeedReference() trims the text and treats it as absolute if it has a URL scheme,
 * otherwise as relative. A relative reference must consist of plain names before it is joined to
 * the folder of the feed, whose own address is checked as well.
 */
#include "platform/ads/feed_address.h"

#include "platform/net/url.h"

namespace sudsy {
namespace {

// Spelled out as ASCII ranges because the answer of isalnum() depends on the locale.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

// Why `path` is not a plain relative path of names, "" when it is.
std::string RelativeRefusal(const std::string& path) {
    if (path.empty()) {
        return "empty address";
    }
    if (path.size() > 1024) {
        return "relative address longer than 1024 bytes";
    }
    std::size_t start = 0;
    // The `<=` lets the loop see the empty name after a trailing '/': for "a/" start becomes 2,
    // equal to the size, and the path is refused.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (name.empty() || name == "." || name == "..") {
            return "relative address with an empty, \".\" or \"..\" part";
        }
        for (const char c : name) {
            if (!IsNameChar(c)) {
                return "relative address with a character other than letters, digits, '-', '_', '.', '~' and '/'";
            }
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return {};
}

// The feed's address up to and including the last '/' of its path (query and fragment dropped).
std::string Folder(const std::string& feedUrl) {
    // The query goes first because it may contain a '/' of its own: a path of "/a/b.xml?x=/y" must
    // give "/a/".
    const std::string address = feedUrl.substr(0, feedUrl.find_first_of("?#"));
    const std::size_t authority = address.find("://");
    // The search starts behind "://", so that an address with only a host gets a '/' appended
    // instead of being cut at the scheme's slashes.
    const std::size_t pathStart = authority == std::string::npos ? 0 : address.find('/', authority + 3);
    if (pathStart == std::string::npos) {
        return address + "/";
    }
    return address.substr(0, address.rfind('/') + 1);
}

} // namespace

std::string TrimWhiteSpace(const std::string& text) {
    constexpr const char* kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

FeedReference ResolveFeedReference(const std::string& feedUrl, const std::string& reference) {
    const std::string ref = TrimWhiteSpace(reference);
    FeedReference out;
    if (!UrlScheme(ref).empty()) {
        out.refusal = UrlRefusal(ref, {"http", "https"});
        if (out.refusal.empty()) {
            out.url = ref;
        }
        return out;
    }
    if (std::string why = RelativeRefusal(ref); !why.empty()) {
        out.refusal = std::move(why);
        return out;
    }
    if (std::string why = UrlRefusal(feedUrl, {"http", "https", "file"}); !why.empty()) {
        out.refusal = "the feed's own address is refused: " + why;
        return out;
    }
    // Plain joining is enough here, as the name check has already ruled out "..", queries and a
    // leading '/'.
    out.url = Folder(feedUrl) + ref;
    out.allowFile = UrlScheme(feedUrl) == "file";
    return out;
}

} // namespace sudsy
