/*
 * Resolves the references in a feed against the feed's own address and checks the url, the leave
 * to read a local file and the refusal text. An absolute reference has to be a web address; a
 * relative one is placed in the feed's folder and may not climb out of it.
 */
#include "platform/ads/feed_address.h"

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
    // The feed's query and file name are dropped before joining, and blanks around the reference
    // are trimmed. allowFile is true only for a relative reference in a feed that is itself a
    // local file.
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
        // Exactly one of url and refusal is filled.
        EXPECT_EQ(ref.refusal.empty(), std::string(c.url) != "");
    }
}

} // namespace
} // namespace sudsy
