/*
 * Turns feed text into rows of strings, checking limits in the order the figures become known:
 * bytes before parsing, nesting before the XPath runs, entry count before any entry is copied. A
 * short entry is not an error: the result is still true, and only `cutShort` tells the caller that
 * the list is incomplete.
 */
#include "ads/promo_feed.h"

#include "platform/data/reader_limits.h"
#include "platform/net/xml.h"

namespace sudsy {

bool PromoFeed::Read(const std::string& text, const char* xpath, std::size_t fields, std::vector<Entry>& entries,
                     std::string& error, bool* cutShort) {
    entries.clear();
    // Cleared before the first check, so a caller that gets false also finds `cutShort` false.
    if (cutShort) {
        *cutShort = false;
    }
    if (text.size() > ReaderLimits::kFeedBytes) {
        error = std::to_string(text.size()) + " bytes, over the limit of " + std::to_string(ReaderLimits::kFeedBytes) +
                " bytes for a feed";
        return false;
    }
    XmlDocument document;
    if (!document.Parse(text)) {
        error = document.Error();
        return false;
    }
    if (document.Shape().depth > ReaderLimits::kFeedDepth) {
        error = "nested deeper than the limit of " + std::to_string(ReaderLimits::kFeedDepth) + " levels for a feed";
        return false;
    }
    const std::vector<XmlNode> selected = document.Select(xpath);
    if (selected.size() > ReaderLimits::kFeedEntries) {
        error = std::to_string(selected.size()) + " entries, over the limit of " +
                std::to_string(ReaderLimits::kFeedEntries) + " for a feed";
        return false;
    }
    for (const XmlNode& node : selected) {
        const std::vector<XmlNode> children = node.Children();
        // Later entries are dropped even if they are complete: with `fields` at 3 and entries of
        // 3, 2 and 4 children, only the first is returned. Children past `fields` are ignored.
        if (children.size() < fields) {
            if (cutShort) {
                *cutShort = true;
            }
            break;
        }
        Entry entry;
        for (std::size_t i = 0; i < fields; ++i) {
            entry.push_back(children[i].InnerXml());
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

} // namespace sudsy
