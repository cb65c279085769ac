/*
 * Checks the two texts that configure the ads: the name=value list of the simulated ads and the
 * JSON build settings with their ids and addresses. Both start from defaults, but they treat bad
 * input differently: a bad pair makes Apply fail with a message, while a bad build setting keeps
 * its default and leaves the others in force. BuildSettingsFile writes real files into a folder of
 * its own, and the last test joins the two readers by passing the shipped simulatedAds text to
 * Apply.
 */
#include "platform/ads/simulated_ad_settings.h"
#include "platform/device/build_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace sudsy {
namespace {

TEST(SimulatedAdSettings, PairsApplyOnTopAndBadOnesAreNamed) {
    struct Case {
        const char* text;
        bool ok;
        std::string expected; // ToString() after applying to the defaults
    };
    // fill alone also moves rewarded-fill, so fill=0 gives 0 for both, yet an explicit
    // rewarded-fill wins in either order: rewarded-fill=0,fill=1 keeps its 0. Spaces after commas
    // and a trailing comma are accepted, while an unknown name or a name without a value is
    // refused.
    const Case cases[] = {
        {"", true, "fill=1,rewarded-fill=1,load-delay=1,auto-close=3,reward=finish"},
        {"fill=0", true, "fill=0,rewarded-fill=0,load-delay=1,auto-close=3,reward=finish"},
        {"fill=1, rewarded-fill=0, load-delay=2.5, auto-close=0, reward=skip", true,
         "fill=1,rewarded-fill=0,load-delay=2.5,auto-close=0,reward=skip"},
        {"rewarded-fill=0,fill=1", true, "fill=1,rewarded-fill=0,load-delay=1,auto-close=3,reward=finish"},
        {"reward=fail,", true, "fill=1,rewarded-fill=1,load-delay=1,auto-close=3,reward=fail"},
        {"fill=2", false, ""},
        {"load-delay=-1", false, ""},
        {"load-delay=1e9", false, ""},
        {"auto-close=soon", false, ""},
        {"reward=maybe", false, ""},
        {"colour=blue", false, ""},
        {"fill", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Apply works on top of what the object already holds, so each case needs a new one.
        SimulatedAdSettings settings;
        std::string error;
        EXPECT_EQ(settings.Apply(c.text, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(settings.ToString(), c.expected);
        } else {
            EXPECT_NE(error.find("bad ad setting"), std::string::npos);
        }
    }
}

class BuildSettingsFile : public ::testing::Test {
protected:
    // The random number keeps test runs at the same time out of each other's folder, which
    // TearDown deletes with all it holds.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sudsy-build-settings-" + std::to_string(std::random_device{}()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = dir / "config.json";
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the reader opens it.
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(BuildSettingsFile, MissingOrMalformedFilesGiveTheDefaults) {
    const BuildSettings defaults;
    // The last two are valid JSON but not objects, so they cannot hold named settings and count as
    // malformed.
    for (const char* text : {"", "{not json", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(text);
        const BuildSettings read = BuildSettings::LoadFile(Write(text));
        EXPECT_EQ(read.moreGamesFeedUrl, defaults.moreGamesFeedUrl);
        EXPECT_EQ(read.applicationId, defaults.applicationId);
    }
    EXPECT_EQ(BuildSettings::LoadFile(dir / "none.json").vexaGameId, defaults.vexaGameId);
}

TEST_F(BuildSettingsFile, FitValuesAreTakenAndUnfitOnesKeepTheirDefault) {
    const BuildSettings defaults;
    // Fit and unfit values share a group on purpose: banner-1 is taken although the id beside it
    // has a space. A number where text belongs also keeps the default, and the store page may use
    // a market address.
    const BuildSettings read = BuildSettings::LoadFile(Write(R"json({
        "applicationId": "com.example.game",
        "admob": {"bannerId": "banner-1", "interstitialId": "has space"},
        "vexa": {"gameId": "12ab"},
        "feeds": {"moreGames": "https://feeds.example/more.xml", "promotion": "javascript:alert(1)"},
        "links": {"storePage": "market://details?id=x", "developerPage": "file:///etc/passwd", "privacyPage": 7},
        "simulatedAds": "fill=0"
    })json"));
    EXPECT_EQ(read.applicationId, "com.example.game");
    EXPECT_EQ(read.adMobBannerId, "banner-1");
    EXPECT_EQ(read.adMobInterstitialId, defaults.adMobInterstitialId);
    EXPECT_EQ(read.vexaGameId, defaults.vexaGameId);
    EXPECT_EQ(read.moreGamesFeedUrl, "https://feeds.example/more.xml");
    EXPECT_EQ(read.promotionFeedUrl, defaults.promotionFeedUrl);
    EXPECT_EQ(read.storePageUrl, "market://details?id=x");
    EXPECT_EQ(read.developerPageUrl, defaults.developerPageUrl);
    EXPECT_EQ(read.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(read.simulatedAds, "fill=0");
    // The backslash belongs to the JSON, so the value read holds a real quote, followed by a
    // semicolon and spaces.
    EXPECT_EQ(BuildSettings::LoadFile(Write(R"({"applicationId": "x\"; rm -rf /"})")).applicationId,
              defaults.applicationId);
}

TEST(BuildSettings, RelativeFileFeedsResolveUnderTheAssetRootAndOthersStay) {
    // Two slashes and a relative path put the asset root in front, and spaces become %20 in both
    // parts. Three slashes already mean an absolute path, which comes back unchanged, as a web
    // address does.
    EXPECT_EQ(BuildSettings::ResolveFeedAddress("file://feeds/more games.xml", "/opt/my assets"),
              "file:///opt/my%20assets/feeds/more%20games.xml");
    EXPECT_EQ(BuildSettings::ResolveFeedAddress("file:///srv/feed.xml", "/opt"), "file:///srv/feed.xml");
    EXPECT_EQ(BuildSettings::ResolveFeedAddress("https://a.example/f.xml", "/opt"), "https://a.example/f.xml");
}

TEST(BuildSettings, TheShippedConfigurationReadsCleanly) {
    const BuildSettings read = BuildSettings::LoadFile(std::filesystem::path(SUDSY_TEST_ASSET_DIR) / "config.json");
    const BuildSettings defaults;
    EXPECT_EQ(read.moreGamesFeedUrl, defaults.moreGamesFeedUrl);
    EXPECT_EQ(read.promotionFeedUrl, defaults.promotionFeedUrl);
    // BuildSettings hands simulatedAds over as text, so parsing it here brings a mistyped pair to
    // light with its message.
    SimulatedAdSettings ads;
    std::string error;
    EXPECT_TRUE(ads.Apply(read.simulatedAds, error)) << error;
}

} // namespace
} // namespace sudsy
