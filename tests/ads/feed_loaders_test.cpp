#include "ads/ad_panel_control.h"
#include "ads/ads_xml_loader.h"
#include "ads/more_game_control.h"
#include "ads/xml_loader.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "ads/ads_test_support.h"
#include "platform/ads/feed_fetcher.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/ui/image.h"

namespace sudsy {
namespace {

using namespace flow_test;
using namespace ads_test;
using namespace std::chrono_literals;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A more-games panel with `slots` icon slots ("slot<i>" images, "wait<i>" placeholders) fed by "loader".
Json MoreGamesScene(int slots) {
    std::vector<Json> objects;
    Json images = Json::array();
    Json waits = Json::array();
    for (int i = 0; i < slots; ++i) {
        const std::string n = std::to_string(i);
        objects.push_back(Obj("slot" + n, {{"components", {{{"type", "Image"}}}}}));
        objects.push_back(Obj("wait" + n));
        images.push_back(ComponentRef("slot" + n, "Image"));
        waits.push_back(RefTo("wait" + n));
    }
    objects.push_back(
        Obj("loader",
            {{"components", {{{"type", "XMLLoader"}, {"moregameCtrl", ComponentRef("panel", "MoreGameControl")}}}}}));
    objects.push_back(Obj("panel", {{"components",
                                     {{{"type", "MoreGameControl"},
                                       {"xmlldr", ComponentRef("loader", "XMLLoader")},
                                       {"smallImgs", images},
                                       {"loadObjs", waits}}}}}));
    return Scene(objects, false);
}

// The promotion panel "promo" (inactive, as the transition leaves it) fed by "adsLoader".
Json PromotionScene() {
    return Scene({Obj("gameImg", {{"components", {{{"type", "Image"}}}}}),
                  Obj("big", {{"components", {{{"type", "Image"}}}}}), Obj("loadBG"), Obj("loadTxt"),
                  Obj("adBG", {{"active", false}}),
                  Obj("promo", {{"active", false},
                                {"components",
                                 {{{"type", "AdPanelControl"},
                                   {"adXmlLdr", ComponentRef("adsLoader", "AdsXMLLoader")},
                                   {"loadBG", RefTo("loadBG")},
                                   {"loadTxt", RefTo("loadTxt")},
                                   {"adBG", RefTo("adBG")},
                                   {"gameImg", ComponentRef("gameImg", "Image")}}}}}),
                  Obj("adsLoader", {{"components",
                                     {{{"type", "AdsXMLLoader"},
                                       {"adPanelCtrl", ComponentRef("promo", "AdPanelControl")},
                                       {"BigAdImage", ComponentRef("big", "Image")}}}}})},
                 false);
}

struct RecordUrls {
    RecordUrls() { UrlOpener::SetRecording(true); }
    ~RecordUrls() { UrlOpener::SetRecording(false); }
};

struct FeedsAt {
    FeedsAt(const std::string& moreGames, const std::string& promotion) {
        BuildSettings settings = BuildSettings::Get();
        settings.moreGamesFeedUrl = moreGames;
        settings.promotionFeedUrl = promotion;
        BuildSettings::Override(settings);
    }
    ~FeedsAt() { BuildSettings::ClearOverride(); }
};

TEST(FeedParsing, MoreGamesEntriesAreReadByPositionWithTheirMarkupVerbatim) {
    struct Case {
        const char* name;
        const char* xml;
        std::vector<std::vector<std::string>> games; // name, img, link
    };
    const Case cases[] = {
        {"plain",
         "<data><game><a>One</a><b>i1</b><c>l1</c></game><game><a>Two</a><b>i2</b><c>l2</c></game></data>",
         {{"One", "i1", "l1"}, {"Two", "i2", "l2"}}},
        {"renamed and indented children",
         "<data>\n  <game>\n    <x>One</x>\n    <y>i1</y>\n    <z>l1</z>\n  </game>\n</data>",
         {{"One", "i1", "l1"}}},
        {"reordered children swap fields",
         "<data><game><link>l1</link><img>i1</img><name>One</name></game></data>",
         {{"l1", "i1", "One"}}},
        {"entities and markup stay as written",
         "<data><game><n>A &amp; B</n><i>x</i><l>https://a.example/?a=1&amp;b=2</l></game></data>",
         {{"A &amp; B", "x", "https://a.example/?a=1&amp;b=2"}}},
        {"a short entry ends the reading",
         "<data><game><n>One</n><i>i</i><l>l</l></game><game><n>Two</n><i>i</i></game>"
         "<game><n>Three</n><i>i</i><l>l</l></game></data>",
         {{"One", "i", "l"}}},
        {"only games under data",
         "<root><game><n>No</n><i>i</i><l>l</l></game><data><game><n>Yes</n><i>i</i><l>l</l>"
         "</game></data></root>",
         {{"Yes", "i", "l"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MoreGameInfo1> games;
        std::string error;
        ASSERT_TRUE(XMLLoader::ReadFeed(c.xml, games, error)) << error;
        ASSERT_EQ(games.size(), c.games.size());
        for (std::size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(games[i].name, c.games[i][0]);
            EXPECT_EQ(games[i].img, c.games[i][1]);
            EXPECT_EQ(games[i].link, c.games[i][2]);
        }
    }
    std::vector<MoreGameInfo1> games;
    std::string error;
    EXPECT_FALSE(XMLLoader::ReadFeed("<data><game>", games, error));
    EXPECT_FALSE(error.empty());
}

TEST(FeedParsing, PromotionEntriesNeedFourChildrenAndShareTheirPicture) {
    std::vector<MoreGameInfo> games;
    std::string error;
    ASSERT_TRUE(AdsXMLLoader::ReadFeed("<data><game1><a>N</a><b>p.png</b><c>L</c><d>yes</d></game1>"
                                       "<game1><a>M</a><b>q.png</b><c>L2</c></game1></data>",
                                       games, error));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].name, "N");
    EXPECT_EQ(games[0].potImg, "p.png");
    EXPECT_EQ(games[0].landImg, "p.png");
    EXPECT_EQ(games[0].link, "L");
    EXPECT_EQ(games[0].isAdShow, "yes");
}

TEST(BundledFeeds, TheMoreGamesPanelFillsItsSlotsOfflineAndEveryButtonOpensItsGame) {
    RecordUrls urls;
    test::TestWorld w;
    ASSERT_TRUE(Load(w, MoreGamesScene(4)));
    auto& loader = *Find(w, "loader")->GetComponent<XMLLoader>();
    auto slotFilled = [&](int i) {
        return Find(w, "slot" + std::to_string(i))->GetComponent<Image>()->sprite != nullptr;
    };
    ASSERT_TRUE(StepUntil(w, [&] { return slotFilled(0) && slotFilled(1) && slotFilled(2) && slotFilled(3); }));
    // Eight games, four slots: the rest of the icons are fetched and ignored.
    EXPECT_EQ(loader.moreGames1.size(), 8u);
    w.Step(30);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Find(w, "wait" + std::to_string(i))->ActiveSelf());
    }
    EXPECT_FALSE(w.HasLog("Error"));

    auto& panel = *Find(w, "panel")->GetComponent<MoreGameControl>();
    panel.ShowMoreGame(2);
    panel.ShowMoreGame(7);
    panel.ShowMoreGame(8);
    const std::vector<UrlOpenRecord> opened = UrlOpener::Recorded();
    ASSERT_EQ(opened.size(), 2u);
    // The link's "&amp;" is the feed's markup, not decoded text.
    EXPECT_EQ(opened[0].url, "https://play.google.com/store/apps/details?id=com.sudsy.bakery&amp;hl=en");
    EXPECT_EQ(opened[1].url, "https://play.google.com/store/apps/details?id=com.sudsy.toothtime");
}

TEST(BundledFeeds, ThePromotionPanelGetsTheFirstGamesPicture) {
    RecordUrls urls;
    test::TestWorld w;
    ASSERT_TRUE(Load(w, PromotionScene()));
    Image& picture = *Find(w, "gameImg")->GetComponent<Image>();
    ASSERT_TRUE(StepUntil(w, [&] { return picture.sprite != nullptr; }));
    EXPECT_EQ(picture.sprite->PixelSize(), glm::vec2(960.0f, 540.0f));
    EXPECT_EQ(picture.sprite->Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(Find(w, "big")->GetComponent<Image>()->sprite, picture.sprite);
    EXPECT_FALSE(Find(w, "loadBG")->ActiveSelf());
    EXPECT_FALSE(Find(w, "loadTxt")->ActiveSelf());
    EXPECT_TRUE(Find(w, "adBG")->ActiveSelf());

    Find(w, "promo")->GetComponent<AdPanelControl>()->ShowAdGame();
    ASSERT_EQ(UrlOpener::Recorded().size(), 1u);
    EXPECT_EQ(UrlOpener::Recorded()[0].url, "https://play.google.com/store/apps/details?id=com.sudsy.puppyspa");
}

// Feeds and pictures on a real HTTP server on 127.0.0.1.
class FeedServer {
public:
    FeedServer() {
        m_server.set_keep_alive_max_count(1);
        const std::string icon = ReadFile(std::filesystem::path(SUDSY_TEST_ASSET_DIR) / "feeds/icons/duck_bath.svg");
        m_server.Get("/feeds/icons/duck.svg", [this, icon](const auto&, auto& res) {
            ++m_pictureRequests;
            res.set_content(icon, "image/svg+xml");
        });
        // Full entries, then one short of a child: the reading ends there.
        m_server.Get("/feeds/short_more.xml", [](const auto&, auto& res) {
            res.set_content("<data><game><n>A</n><i>icons/duck.svg</i><l>https://a.example/1</l></game>"
                            "<game><n>B</n><i>icons/duck.svg</i><l>https://a.example/2</l></game>"
                            "<game><n>C</n><i>icons/duck.svg</i></game></data>",
                            "text/xml");
        });
        m_server.Get("/feeds/short_promo.xml", [](const auto&, auto& res) {
            res.set_content("<data><game1><n>A</n><p>icons/duck.svg</p><l>https://a.example/1</l><s>1</s></game1>"
                            "<game1><n>B</n><p>icons/duck.svg</p><l>https://a.example/2</l></game1></data>",
                            "text/xml");
        });
        m_server.Get("/feeds/icons/huge.svg", [](const auto&, auto& res) {
            res.set_content(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)",
                            "image/svg+xml");
        });
        m_server.Get("/feeds/more.xml", [this](const auto&, auto& res) {
            res.set_content("<data>"
                            "<game><n>Relative</n><i>icons/duck.svg</i><l>https://a.example/1</l></game>"
                            "<game><n>Absolute</n><i>" +
                                Url("/feeds/icons/duck.svg") +
                                "</i><l>https://a.example/2</l></game>"
                                "<game><n>File</n><i>file:///etc/passwd</i><l>https://a.example/3</l></game>"
                                "<game><n>Escape</n><i>../secret.svg</i><l>https://a.example/4</l></game>"
                                "<game><n>Missing</n><i>icons/none.svg</i><l>https://a.example/5</l></game>"
                                "<game><n>Bomb</n><i>icons/huge.svg</i><l>https://a.example/6</l></game>"
                                "</data>",
                            "text/xml");
        });
        m_server.Get("/feeds/big.xml", [](const auto&, auto& res) {
            res.set_content("<data>" + std::string(std::size_t{2} << 20, ' ') + "</data>", "text/xml");
        });
        m_server.Get("/feeds/bad.xml", [](const auto&, auto& res) { res.set_content("<data><game>", "text/xml"); });
        m_server.Get("/feeds/slow.xml", [this](const auto&, auto& res) {
            for (int i = 0; i < 300 && !m_stopping; ++i) {
                std::this_thread::sleep_for(10ms);
            }
            res.set_content("<data/>", "text/xml");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~FeedServer() {
        m_stopping = true;
        m_server.stop();
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int PictureRequests() const { return m_pictureRequests; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_pictureRequests{0};
};

TEST(ServedFeeds, EachIconTakesItsOwnPathAndOnlyAllowedAddressesAreFetched) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/more.xml"), server.Url("/feeds/none.xml"));
    test::TestWorld w;
    ASSERT_TRUE(Load(w, MoreGamesScene(6)));
    auto& loader = *Find(w, "loader")->GetComponent<XMLLoader>();
    auto filled = [&](int i) { return Find(w, "slot" + std::to_string(i))->GetComponent<Image>()->sprite != nullptr; };
    // Two icons arrive; four fail (file scheme, a path out of the feed's folder, a 404, a picture too big to decode).
    ASSERT_TRUE(StepUntil(w, [&] { return filled(0) && filled(1) && w.CountLog("Error") == 4; }));
    w.Step(10);
    EXPECT_EQ(loader.moreGames1.size(), 6u);
    const bool expectedFilled[] = {true, true, false, false, false, false};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        EXPECT_EQ(filled(i), expectedFilled[i]);
        EXPECT_EQ(Find(w, "wait" + n)->ActiveSelf(), !expectedFilled[i]);
    }
}

// A later entry short of a child ends the reading: the entries before it stay listed, and no picture is fetched.
TEST(ServedFeeds, AShortEntryEndsTheFeedAndNothingIsFetched) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/short_more.xml"), server.Url("/feeds/short_promo.xml"));
    test::TestWorld w;
    std::vector<Json> objects = MoreGamesScene(4)["objects"];
    const Json promotionScene = PromotionScene();
    for (const Json& o : promotionScene["objects"]) {
        objects.push_back(o);
    }
    ASSERT_TRUE(Load(w, Scene(objects, false)));
    auto& icons = *Find(w, "loader")->GetComponent<XMLLoader>();
    auto& promotion = *Find(w, "adsLoader")->GetComponent<AdsXMLLoader>();
    ASSERT_TRUE(StepUntil(w, [&] { return icons.moreGames1.size() == 2 && promotion.moreGames.size() == 1; }));
    // Long enough for a picture asked for on loopback to be served and shown.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(5ms);
        w.Step();
    }
    EXPECT_EQ(server.PictureRequests(), 0);
    EXPECT_EQ(Find(w, "slot0")->GetComponent<Image>()->sprite, nullptr);
    EXPECT_TRUE(Find(w, "wait0")->ActiveSelf());
    EXPECT_EQ(Find(w, "gameImg")->GetComponent<Image>()->sprite, nullptr);
    EXPECT_TRUE(Find(w, "loadBG")->ActiveSelf());
    EXPECT_FALSE(w.HasLog("Error"));
}

TEST(ServedFeeds, AFailedFeedLogsErrorAndLeavesThePanelsAsTheyAre) {
    FeedServer server;
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"404", server.Url("/feeds/missing.xml")},
        {"over 1 MiB", server.Url("/feeds/big.xml")},
        {"malformed XML", server.Url("/feeds/bad.xml")},
        {"too slow", server.Url("/feeds/slow.xml")},
        {"refused scheme", "ftp://127.0.0.1/feeds/more.xml"},
        {"missing file", "file://feeds/no_such_feed.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedsAt feeds(c.url, c.url);
        test::TestWorld w;
        FeedFetcher::Current()->SetLimits(
            [] {
                HttpOptions text = HttpOptions::Text();
                text.totalTimeout = 500ms;
                return text;
            }(),
            HttpOptions::Image());
        ASSERT_TRUE(Load(w, MoreGamesScene(2)));
        ASSERT_TRUE(StepUntil(w, [&] { return w.CountLog("Error") >= 1; }));
        w.Step(5);
        EXPECT_EQ(w.CountLog("Error"), 1);
        EXPECT_TRUE(Find(w, "loader")->GetComponent<XMLLoader>()->moreGames1.empty());
        EXPECT_TRUE(Find(w, "wait0")->ActiveSelf());
    }
}

TEST(ServedFeeds, AFailedPromotionFeedKeepsTheLoadingLookAndClosingStillGoesOn) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/missing.xml"), server.Url("/feeds/missing.xml"));
    RecordUrls urls;
    test::TestWorld w;
    ASSERT_TRUE(Load(w, PromotionScene()));
    ASSERT_TRUE(StepUntil(w, [&] { return w.HasLog("Error"); }));
    EXPECT_TRUE(Find(w, "loadBG")->ActiveSelf());
    EXPECT_FALSE(Find(w, "adBG")->ActiveSelf());
    Find(w, "promo")->GetComponent<AdPanelControl>()->ShowAdGame();
    EXPECT_TRUE(UrlOpener::Recorded().empty());
}

} // namespace
} // namespace sudsy
