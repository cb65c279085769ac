/*
 * Runs one table of URLs through UrlOpener::LaunchAddress and through Open with recording switched
 * on, then holds the records and the captured log against the same table. An empty expected
 * address means a refusal, so each row also gives the result of Open and says whether a log line
 * is due. The log sink and the recording mode outlive the test body, so both are set before the
 * loop and put back before the final checks.
 */
#include "platform/device/url_opener.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace sudsy {
namespace {

TEST(UrlOpener, AllowsWebAndStoreLinksAndRefusesEverythingElse) {
    struct Case {
        std::string url;
        std::string launched; // "" = refused
    };
    // The row with a NUL gives its length because a plain literal would end there: 20 characters
    // up to the last slash, then the NUL and the x, make 22.
    const Case cases[] = {
        {"https://example.com/app?id=a&amp;ref=b", "https://example.com/app?id=a&amp;ref=b"},
        {"http://example.com", "http://example.com"},
        {"HTTPS://Example.com/Path", "HTTPS://Example.com/Path"},
        {"https://example.com/a%20b", "https://example.com/a%20b"},
        {"market://details?id=com.example.sudsy", "https://play.google.com/store/apps/details?id=com.example.sudsy"},
        {"market://search?q=pub:Example", "https://play.google.com/store/search?q=pub:Example"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"intent://scan/#Intent;scheme=zxing;end", ""},
        {"mailto:someone@example.com", ""},
        {"ftp://example.com/file", ""},
        {"/usr/bin/xterm", ""},
        {"xterm", ""},
        {"-e https://example.com", ""},
        {"--help", ""},
        {"https://example.com/a b", ""},
        {"https://example.com/\nrm -rf", ""},
        {"https://exa\tmple.com", ""},
        {std::string("https://example.com/\0x", 22), ""},
        {"https://example.com/\x7f", ""},
        {"https://example.com/\"quoted\"", ""},
        {"https://example.com/`id`", ""},
        {"https://example.com/caf\xc3\xa9", ""},
        {"https:example.com", ""},
        {"https://", ""},
        {"market:", ""},
        {"", ""},
    };
    std::vector<std::string> lines;
    Log::Sink previous = Log::SetSink([&lines](LogLevel, std::string_view text) { lines.emplace_back(text); });
    UrlOpener::SetRecording(true);
    for (const Case& c : cases) {
        const bool allowed = !c.launched.empty();
        EXPECT_EQ(UrlOpener::LaunchAddress(c.url), c.launched) << c.url;
        EXPECT_EQ(UrlOpener::Open(c.url), allowed) << c.url;
    }
    const std::vector<UrlOpenRecord> records = UrlOpener::Recorded();
    UrlOpener::SetRecording(false);
    // The sink holds a reference to the local lines, and a failed ASSERT below returns at once, so
    // it has to be replaced first.
    Log::SetSink(previous);

    // Only Open may add a record: LaunchAddress saw the same URLs, yet one record per row is
    // expected.
    ASSERT_EQ(records.size(), std::size(cases));
    std::size_t refused = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].url, cases[i].url);
        EXPECT_EQ(records[i].launched, cases[i].launched) << cases[i].url;
        EXPECT_EQ(records[i].opened, !cases[i].launched.empty()) << cases[i].url;
        refused += cases[i].launched.empty() ? 1 : 0;
    }
    // One line per refusal, never broken by what the URL holds.
    ASSERT_EQ(lines.size(), refused);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("Refused to open URL ")) << line;
        // The length of 3 keeps the NUL in the set of characters searched for.
        EXPECT_EQ(line.find_first_of(std::string("\n\t\0", 3)), std::string::npos) << line;
    }
}

} // namespace
} // namespace sudsy
