#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sudsy {

// Reads a promotion feed: the entries an XPath selects, in document order, and of each the inner markup of its
// first `fields` child nodes, by position (element names are not looked at; white space between elements is no
// node). Reading ends at the first entry with fewer children; the entries before it are kept, and `cutShort`
// says so: the loaders then fetch no picture at all.
class PromoFeed {
public:
    using Entry = std::vector<std::string>;

    // False, with `error` set and `entries` empty, when the text is not well-formed XML or is past ReaderLimits'
    // feed figures (bytes, nesting, entries; the error names the limit).
    static bool Read(const std::string& text, const char* xpath, std::size_t fields, std::vector<Entry>& entries,
                     std::string& error, bool* cutShort = nullptr);
};

} // namespace sudsy
