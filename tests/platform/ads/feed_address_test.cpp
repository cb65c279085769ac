#include "platform/ads/feed_address.h"
#include "platform/ads/picture_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sudsy {
namespace {

TEST(FeedReference, AbsoluteAddressesMustBeWebAndRelativeOnesStayNextToTheFeed) {
    struct Case {
        const char* feed;
        const char* reference;
        const char* url; // "" when refused
        bool allowFile;
    };
    const Case cases[] = {
        {"https://feeds.example/more/list.xml?v=2", "https://cdn.example/i.png", "https://cdn.example/i.png", false},
        {"https://feeds.example/more/list.xml?v=2", "  icons/a.png\n", "https://feeds.example/more/icons/a.png", false},
        {"http://feeds.example", "a.png", "http://feeds.example/a.png", false},
        {"file:///opt/assets/feeds/more.xml", "icons/duck.svg", "file:///opt/assets/feeds/icons/duck.svg", true},
        {"file:///opt/assets/feeds/more.xml", "file:///etc/passwd", "", false},
        {"https://feeds.example/list.xml", "file:///etc/passwd", "", false},
        {"https://feeds.example/list.xml", "javascript:alert(1)", "", false},
        {"file:///opt/assets/feeds/more.xml", "../config.json", "", false},
        {"file:///opt/assets/feeds/more.xml", "icons/../../x", "", false},
        {"file:///opt/assets/feeds/more.xml", "/etc/passwd", "", false},
        {"file:///opt/assets/feeds/more.xml", "//evil.example/x", "", false},
        {"file:///opt/assets/feeds/more.xml", "icons/%2e%2e/x", "", false},
        {"file:///opt/assets/feeds/more.xml", "icons\\x.png", "", false},
        {"file:///opt/assets/feeds/more.xml", "a b.png", "", false},
        {"file:///opt/assets/feeds/more.xml", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feed) + " + " + c.reference);
        const FeedReference ref = ResolveFeedReference(c.feed, c.reference);
        EXPECT_EQ(ref.url, c.url);
        EXPECT_EQ(ref.allowFile, c.allowFile);
        EXPECT_EQ(ref.refusal.empty(), std::string(c.url) != "");
    }
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Png(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    return bytes;
}

TEST(PictureCheck, OnlyKnownFormatsOfASaneSizePass) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
    };
    const Case cases[] = {
        {"png", Png(160, 160), true},
        {"png too wide", Png(100000, 10), false},
        {"png cut short", Bytes("\x89PNG\r\n\x1a\n"), false},
        {"gif", Bytes(std::string("GIF89a\x40\x00\x30\x00", 10)), true},
        {"gif huge", Bytes(std::string("GIF89a\xff\xff\xff\xff", 10)), false},
        {"jpeg", Bytes(std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x00\x02\x00", 11)), true},
        {"jpeg huge", Bytes(std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\x00\xFF\x00", 11)), false},
        {"svg", Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160px"/>)"), true},
        {"svg by view box", Bytes(R"(<?xml version="1.0"?><svg viewBox="0 0 960 540"></svg>)"), true},
        {"svg huge", Bytes(R"(<svg width="100000" height="100000"/>)"), false},
        {"svg in inches", Bytes(R"(<svg width="100in" height="100in"/>)"), false},
        {"svg without size", Bytes("<svg></svg>"), false},
        {"html", Bytes("<html><body>Not found</body></html>"), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureCheck::Refusal(c.bytes).empty(), c.ok) << PictureCheck::Refusal(c.bytes);
    }
}

} // namespace
} // namespace sudsy
