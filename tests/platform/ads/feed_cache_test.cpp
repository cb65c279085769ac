#include "platform/ads/feed_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/test_world.h"

namespace sudsy {
namespace {

using ::testing::HasSubstr;
using Kind = FeedCache::Kind;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FeedCache, KeepsOneWholeCopyPerAddressInAFileNamedByItsHash) {
    test::TestWorld w;
    FeedCache cache(w.TempDir() / "copies");
    const std::string feed = "https://feeds.example/more.xml";
    const std::string sneaky = "https://feeds.example/../../../etc/passwd";
    EXPECT_FALSE(cache.Find(Kind::Feed, feed).has_value());
    ASSERT_TRUE(cache.Keep(Kind::Feed, feed, "<data>old</data>"));
    ASSERT_TRUE(cache.Keep(Kind::Feed, feed, std::string("<data>new\0</data>", 17)));
    ASSERT_TRUE(cache.Keep(Kind::Picture, sneaky, "picture"));
    EXPECT_EQ(cache.Find(Kind::Feed, feed), std::string("<data>new\0</data>", 17));
    EXPECT_EQ(cache.Find(Kind::Picture, sneaky), "picture");
    // The same address as another kind is another copy.
    EXPECT_FALSE(cache.Find(Kind::Picture, feed).has_value());

    // Two files, no temporary left over, names of a fixed shape that hold nothing of the address.
    const std::vector<std::string> names = FileNames(cache.Folder());
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        EXPECT_THAT(name, ::testing::MatchesRegex("(feed|picture)-[0-9a-f]{16}"));
    }
    EXPECT_EQ(cache.FileFor(Kind::Picture, sneaky).parent_path(), cache.Folder());
}

// Whatever a copy on disk has become, it is a miss, never a wrong copy or a crash; a damaged one goes with a line.
TEST(FeedCache, ADamagedCopyIsIgnoredWithALineAndRemoved) {
    const std::string address = "https://feeds.example/more.xml";
    const std::string body = "<data><game><n>A</n><i>a.png</i><l>https://a.example/</l></game></data>";
    struct Case {
        const char* name;
        std::string (*damage)(std::string file);
    };
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"garbage", [](std::string) { return std::string("\x89PNG\r\n\x1a\n\xff\xfe", 10); }},
        {"cut short", [](std::string file) { return file.substr(0, file.size() - 5); }},
        {"longer", [](std::string file) { return file + "<extra/>"; }},
        {"a byte changed", [](std::string file) { return file.replace(file.size() - 10, 1, "X"); }},
        {"a huge size", [](std::string file) { return file.replace(file.find(' '), 1, " 99999999999999999999"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        FeedCache cache(w.TempDir() / "copies");
        ASSERT_TRUE(cache.Keep(Kind::Feed, address, body));
        const std::filesystem::path file = cache.FileFor(Kind::Feed, address);
        WriteAll(file, c.damage(ReadAll(file)));
        EXPECT_FALSE(cache.Find(Kind::Feed, address).has_value());
        EXPECT_TRUE(w.HasLog("Feed copy " + file.string() + " is damaged")) << ::testing::PrintToString(w.Logs());
        EXPECT_FALSE(std::filesystem::exists(file));
        // A later good copy takes its place.
        ASSERT_TRUE(cache.Keep(Kind::Feed, address, body));
        EXPECT_EQ(cache.Find(Kind::Feed, address), body);
    }
}

// The file names are hashes: a file that holds another address is that address's copy, not this one's.
TEST(FeedCache, ACopyHoldingAnotherAddressIsAMiss) {
    test::TestWorld w;
    FeedCache cache(w.TempDir() / "copies");
    ASSERT_TRUE(cache.Keep(Kind::Picture, "https://a.example/1.png", "one"));
    std::filesystem::rename(cache.FileFor(Kind::Picture, "https://a.example/1.png"),
                            cache.FileFor(Kind::Picture, "https://a.example/2.png"));
    EXPECT_FALSE(cache.Find(Kind::Picture, "https://a.example/2.png").has_value());
    EXPECT_FALSE(w.HasLog("damaged"));
}

TEST(FeedCache, PastTheCapTheLeastRecentlyWrittenCopiesGo) {
    test::TestWorld w;
    FeedCache cache(w.TempDir() / "copies", 3000);
    const std::string picture(900, 'p');
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int i = 0; i < 3; ++i) {
        const std::string address = "https://a.example/" + std::to_string(i) + ".png";
        ASSERT_TRUE(cache.Keep(Kind::Picture, address, picture));
        // Written in this order, seconds apart, whatever the file system's clock resolution.
        std::filesystem::last_write_time(cache.FileFor(Kind::Picture, address), now - std::chrono::seconds(10 - i));
    }
    // A fourth copy leaves room for three: the oldest goes.
    ASSERT_TRUE(cache.Keep(Kind::Picture, "https://a.example/3.png", picture));
    EXPECT_FALSE(cache.Find(Kind::Picture, "https://a.example/0.png").has_value());
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(cache.Find(Kind::Picture, "https://a.example/" + std::to_string(i) + ".png").has_value()) << i;
    }
    // One larger than the whole cap is not kept, and costs the others nothing.
    EXPECT_FALSE(cache.Keep(Kind::Picture, "https://a.example/big.png", std::string(4000, 'b')));
    EXPECT_TRUE(w.HasLog("over the cap of 3000 bytes"));
    EXPECT_EQ(FileNames(cache.Folder()).size(), 3u);
}

} // namespace
} // namespace sudsy
