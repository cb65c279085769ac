#include "ads/promo_feed.h"

#include "platform/net/xml.h"

namespace sudsy {

bool PromoFeed::Read(const std::string& text, const char* xpath, std::size_t fields, std::vector<Entry>& entries,
                     std::string& error, bool* cutShort) {
    entries.clear();
    if (cutShort) {
        *cutShort = false;
    }
    XmlDocument document;
    if (!document.Parse(text)) {
        error = document.Error();
        return false;
    }
    for (const XmlNode& node : document.Select(xpath)) {
        const std::vector<XmlNode> children = node.Children();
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
