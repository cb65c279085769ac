#pragma once

#include <string>

namespace sudsy {

// Where a picture named inside a promotion feed is fetched from.
struct FeedReference {
    std::string url;
    // Only for a relative name in a feed that was read from a file (the bundled sample feeds).
    bool allowFile = false;
    // Why the reference is refused; the others are then empty.
    std::string refusal;
};

// Resolves `reference` (as written in the feed read from `feedUrl`, surrounding white space ignored):
// - an absolute address must be http or https, whatever the feed's own scheme;
// - a relative one is a plain path of names (letters, digits, '-', '_', '.', '~', separated by '/'; no "." or
//   ".." names, no leading '/', no '%', '?' or '#') resolved next to the feed, so it can never leave the feed's
//   folder. From a file feed it stays a file URL, which is how the offline sample feeds find their icons.
FeedReference ResolveFeedReference(const std::string& feedUrl, const std::string& reference);

// `text` without leading and trailing ASCII white space.
std::string TrimWhiteSpace(const std::string& text);

} // namespace sudsy
