/*
 * Tests the more-games and promotion feeds from XML text to filled panels, opened links and copies
 * kept for offline use. The parsing tests call ReadFeed directly; the others load a small scene
 * whose loader fetches its feed, lists the games and hands the pictures to the panel. Feeds come
 * from the bundled assets, from FeedServer with fixed replies, or from ChangingFeeds, whose texts
 * change and whose server can go away. Downloads finish at no fixed frame, so tests step until a
 * result shows and then a few frames more to catch anything extra. Address overrides are set up
 * before the scene is loaded.
 */
#include "ads/ad_panel_control.h"
#include "ads/ads_xml_loader.h"
#include "ads/more_game_control.h"
#include "ads/xml_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "ads/ads_test_support.h"
#include "platform/ads/feed_cache.h"
#include "platform/ads/feed_fetcher.h"
#include "platform/ads/picture_test_support.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/ui/image.h"
#include "support/loopback_server.h"

namespace sudsy {
namespace {

using namespace flow_test;
using namespace ads_test;
using picture_test::EncodePng;
using picture_test::PngKind;
using picture_test::Rgba;
using namespace std::chrono_literals;

// Reads in binary mode, so the bytes come back unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A more-games panel with `slots` icon slots ("slot<i>" images, "wait<i>" placeholders) fed by "loader"; on a
// canvas, the slots are 200 x 200 canvas pixels.
Json MoreGamesScene(int slots, bool onCanvas = false) {
    std::vector<Json> objects;
    Json images = Json::array();
    Json waits = Json::array();
    Json slotObjects = Json::array();
    for (int i = 0; i < slots; ++i) {
        const std::string n = std::to_string(i);
        Json slot = Obj("slot" + n, {{"components", {{{"type", "Image"}}}}});
        // Off the canvas a slot is a root object without a size. On it, the slot has a rect that
        // the picture's decoding size can be worked out from.
        if (onCanvas) {
            slot["rect"] = {{"size", {200, 200}}};
            slotObjects.push_back(slot);
        } else {
            objects.push_back(slot);
        }
        objects.push_back(Obj("wait" + n));
        images.push_back(ComponentRef("slot" + n, "Image"));
        waits.push_back(RefTo("wait" + n));
    }
    if (onCanvas) {
        objects.push_back(Obj("canvas", {{"components", {{{"type", "Canvas"}}}}, {"children", slotObjects}}));
    }
    // Loader and panel point at each other: the loader hands pictures to the panel, and the panel
    // gets its games from the loader.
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

// The promotion panel "promo" (inactive, as the transition leaves it) fed by "adsLoader". With `bigSize`, the
// picture "gameImg" (200 x 100) and "big" (unset when `bigSize` is 0) are on a canvas.
Json PromotionScene(int bigSize = -1) {
    Json gameImg = Obj("gameImg", {{"components", {{{"type", "Image"}}}}});
    Json big = Obj("big", {{"components", {{{"type", "Image"}}}}});
    std::vector<Json> objects;
    // The default of -1 makes plain root images, and both are wired to the loader. Zero puts them
    // on the canvas but leaves "big" unwired; a positive value wires it at that width.
    if (bigSize >= 0) {
        gameImg["rect"] = {{"size", {200, 100}}};
        // Keeps the 2:1 shape of the test picture: 400 gives 400 x 200.
        big["rect"] = {{"size", {bigSize, bigSize / 2}}};
        objects.push_back(Obj("canvas", {{"components", {{{"type", "Canvas"}}}}, {"children", {gameImg, big}}}));
    } else {
        objects = {gameImg, big};
    }
    Json loader = {{"type", "AdsXMLLoader"}, {"adPanelCtrl", ComponentRef("promo", "AdPanelControl")}};
    if (bigSize != 0) {
        loader["BigAdImage"] = ComponentRef("big", "Image");
    }
    // "adBG" starts hidden and the two loading objects visible. A picture that arrives swaps them,
    // which is how the tests tell success from failure.
    for (Json o : {Obj("loadBG"), Obj("loadTxt"), Obj("adBG", {{"active", false}}),
                   Obj("promo", {{"active", false},
                                 {"components",
                                  {{{"type", "AdPanelControl"},
                                    {"adXmlLdr", ComponentRef("adsLoader", "AdsXMLLoader")},
                                    {"loadBG", RefTo("loadBG")},
                                    {"loadTxt", RefTo("loadTxt")},
                                    {"adBG", RefTo("adBG")},
                                    {"gameImg", ComponentRef("gameImg", "Image")}}}}}),
                   Obj("adsLoader", {{"components", {loader}}})}) {
        objects.push_back(o);
    }
    return Scene(objects, false);
}

// Records opened addresses for the length of a scope, so a test can check a button without
// starting a browser, and recording stops even when an ASSERT leaves the test early.
struct RecordUrls {
    RecordUrls() { UrlOpener::SetRecording(true); }
    ~RecordUrls() { UrlOpener::SetRecording(false); }
};

// Points both feeds at given addresses for the length of a scope. It starts from the current
// settings, so the other build settings keep their values.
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
    // Children are taken by position, so their tag names do not matter: first name, then picture,
    // then link. An entry with too few children stops the reading without an error, and a complete
    // one after it is lost too.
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
    // Broken XML, unlike a short entry, is a failure with a message.
    EXPECT_FALSE(XMLLoader::ReadFeed("<data><game>", games, error));
    EXPECT_FALSE(error.empty());
}

// Past a limit the whole feed is refused with the limit named; at the limit it reads.
TEST(FeedParsing, FeedsPastTheReaderLimitsAreRefusedWhole) {
    const auto games = [](int count) {
        std::string xml = "<data>";
        for (int i = 0; i < count; ++i) {
            xml += "<game><n>G</n><i>i</i><l>l</l></game>";
        }
        return xml + "</data>";
    };
    // Wraps `levels` empty elements inside the name of one game. The three elements around them
    // count as well, so the depth is `levels` + 3.
    const auto nested = [](int levels) {
        std::string open;
        std::string close;
        for (int i = 0; i < levels; ++i) {
            open += "<x>";
            close = "</x>" + close;
        }
        return "<data><game><n>" + open + close + "</n><i>i</i><l>l</l></game></data>";
    };
    struct Case {
        std::string xml;
        std::size_t games;
        const char* refusal; // nullptr: read
    };
    // The pairs sit on either side of a limit. "<data>" and "</data>" take 13 bytes, so padding of
    // 1048576 - 13 makes a text of exactly 1 MiB, which is read and holds no games; the next one
    // is 13 bytes over.
    const Case cases[] = {
        {games(256), 256, nullptr},
        {games(257), 0, "257 entries, over the limit of 256"},
        {nested(29), 1, nullptr}, // data, game, n and 29 x elements: 32 levels
        {nested(30), 0, "nested deeper than the limit of 32 levels"},
        {"<data>" + std::string((1 << 20) - 13, ' ') + "</data>", 0, nullptr},
        {"<data>" + std::string(1 << 20, ' ') + "</data>", 0, "over the limit of 1048576 bytes"},
    };
    for (const Case& c : cases) {
        // The start of the text is enough to tell the cases apart, and keeps a megabyte of spaces
        // out of a failure message.
        SCOPED_TRACE(c.xml.substr(0, 80));
        std::vector<MoreGameInfo1> read;
        std::string error;
        EXPECT_EQ(XMLLoader::ReadFeed(c.xml, read, error), c.refusal == nullptr) << error;
        // On refusal this is 0 even for 257 entries: the 256 that would have fitted are not handed
        // out either.
        EXPECT_EQ(read.size(), c.games);
        if (c.refusal != nullptr) {
            EXPECT_THAT(error, ::testing::HasSubstr(c.refusal));
        }
    }
}

// The fourth child is the show flag. The second entry has three children and ends the reading,
// while the second child of the first fills both picture fields.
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
    // A slot counts as filled once its Image has a sprite; before that the placeholder stands in
    // for it.
    auto slotFilled = [&](int i) {
        return Find(w, "slot" + std::to_string(i))->GetComponent<Image>()->sprite != nullptr;
    };
    ASSERT_TRUE(StepUntil(w, [&] { return slotFilled(0) && slotFilled(1) && slotFilled(2) && slotFilled(3); }));
    // Eight games, four slots: the rest of the icons are fetched and ignored.
    EXPECT_EQ(loader.moreGames1.size(), 8u);
    // Lets the icons without a slot arrive too, so an error they caused would be in the log by the
    // check below.
    w.Step(30);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Find(w, "wait" + std::to_string(i))->ActiveSelf());
    }
    EXPECT_FALSE(w.HasLog("Error"));

    auto& panel = *Find(w, "panel")->GetComponent<MoreGameControl>();
    // The index is a position in the feed, not a slot: 7 is the last of eight games and opens
    // though no slot shows it. 8 is past the end and opens nothing, hence two records.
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
    // Both images share one sprite, so the picture is not made twice.
    EXPECT_EQ(Find(w, "big")->GetComponent<Image>()->sprite, picture.sprite);
    EXPECT_FALSE(Find(w, "loadBG")->ActiveSelf());
    EXPECT_FALSE(Find(w, "loadTxt")->ActiveSelf());
    EXPECT_TRUE(Find(w, "adBG")->ActiveSelf());

    // Opens the link of the first game, the one whose picture is shown.
    Find(w, "promo")->GetComponent<AdPanelControl>()->ShowAdGame();
    ASSERT_EQ(UrlOpener::Recorded().size(), 1u);
    EXPECT_EQ(UrlOpener::Recorded()[0].url, "https://play.google.com/store/apps/details?id=com.sudsy.puppyspa");
}

// Feeds and pictures on a real HTTP server on 127.0.0.1.
class FeedServer {
public:
    // Routes are set up before Start, so no request can meet a half-filled table. Handlers that
    // need the server's state capture `this`; the icon is read once here and copied into its
    // handler.
    FeedServer() {
        httplib::Server& routes = m_server.Routes();
        const std::string icon = ReadFile(std::filesystem::path(SUDSY_TEST_ASSET_DIR) / "feeds/icons/duck_bath.svg");
        routes.Get("/feeds/icons/duck.svg", [this, icon](const auto&, auto& res) {
            // Counts requests for this icon alone; the short feeds name no other picture.
            ++m_pictureRequests;
            res.set_content(icon, "image/svg+xml");
        });
        // Full entries, then one short of a child: the reading ends there.
        routes.Get("/feeds/short_more.xml", [](const auto&, auto& res) {
            res.set_content("<data><game><n>A</n><i>icons/duck.svg</i><l>https://a.example/1</l></game>"
                            "<game><n>B</n><i>icons/duck.svg</i><l>https://a.example/2</l></game>"
                            "<game><n>C</n><i>icons/duck.svg</i></game></data>",
                            "text/xml");
        });
        routes.Get("/feeds/short_promo.xml", [](const auto&, auto& res) {
            res.set_content("<data><game1><n>A</n><p>icons/duck.svg</p><l>https://a.example/1</l><s>1</s></game1>"
                            "<game1><n>B</n><p>icons/duck.svg</p><l>https://a.example/2</l></game1></data>",
                            "text/xml");
        });
        routes.Get("/feeds/icons/huge.svg", [](const auto&, auto& res) {
            // A few bytes of text that ask for a 100000 x 100000 picture, so the refusal has to
            // come from the stated size and not from the download's length.
            res.set_content(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)",
                            "image/svg+xml");
        });
        routes.Get("/feeds/icons/big.png", [](const auto&, auto& res) {
            // Twice as wide as high and larger than the slots on the test canvas, so the decoded
            // size shows which side was fitted.
            res.set_content(EncodePng(1024, 512, PngKind::Rgba8,
                                      [](int, int) {
                                          return Rgba{0, 90, 200, 255};
                                      }),
                            "image/png");
        });
        routes.Get("/feeds/icons/slow.png", [this](const auto&, auto& res) {
            // Takes about 300 ms, in short sleeps that watch for the server stopping, so closing
            // the server does not have to wait for the whole delay.
            for (int i = 0; i < 30 && !m_server.Stopping(); ++i) {
                std::this_thread::sleep_for(10ms);
            }
            res.set_content(EncodePng(512, 512, PngKind::Rgba8,
                                      [](int, int) {
                                          return Rgba{0, 90, 200, 255};
                                      }),
                            "image/png");
        });
        routes.Get("/feeds/icons/warned.png",
                   [](const auto&, auto& res) { res.set_content(picture_test::PngWithDamagedText(), "image/png"); });
        // The word before "-icons" picks the picture: "big-icons.xml" lists icons/big.png three
        // times. One route thus serves the big, slow and damaged pictures.
        routes.Get(R"(/feeds/(\w+)-icons.xml)", [](const auto& req, auto& res) {
            std::string feed = "<data>";
            for (int i = 0; i < 3; ++i) {
                feed += "<game><n>G</n><i>icons/" + req.matches[1].str() + ".png</i><l>https://a.example/</l></game>";
            }
            res.set_content(feed + "</data>", "text/xml");
        });
        routes.Get("/feeds/promotion-big.xml", [](const auto&, auto& res) {
            res.set_content("<data><game1><n>G</n><p>icons/big.png</p><l>https://a.example/</l><s>1</s></game1></data>",
                            "text/xml");
        });
        routes.Get("/feeds/to-file.xml", [](const auto&, auto& res) { res.set_redirect("file:///etc/passwd"); });
        routes.Get("/feeds/more.xml", [this](const auto&, auto& res) {
            // Six entries, one for each way an address can turn out: relative, absolute, a file
            // scheme, a path above the feed's folder, a missing picture and one too big to decode.
            // Url is called when the request comes, by which time the server has its port.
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
        routes.Get("/feeds/big.xml", [](const auto&, auto& res) {
            // Two MiB of padding, twice the size allowed for a feed.
            res.set_content("<data>" + std::string(std::size_t{2} << 20, ' ') + "</data>", "text/xml");
        });
        routes.Get("/feeds/bad.xml", [](const auto&, auto& res) { res.set_content("<data><game>", "text/xml"); });
        routes.Get("/feeds/slow.xml", [this](const auto&, auto& res) {
            // Up to 3 s, far beyond the 500 ms the failure test allows.
            for (int i = 0; i < 300 && !m_server.Stopping(); ++i) {
                std::this_thread::sleep_for(10ms);
            }
            res.set_content("<data/>", "text/xml");
        });
        m_server.Start();
    }
    std::string Url(const std::string& path) const { return m_server.Url(path); }
    int PictureRequests() const { return m_pictureRequests; }

private:
    test::LoopbackServer m_server;
    // Atomic because handlers run on the server's threads while the test reads the count on its
    // own.
    std::atomic<int> m_pictureRequests{0};
};

TEST(ServedFeeds, EachIconTakesItsOwnPathAndOnlyAllowedAddressesAreFetched) {
    FeedServer server;
    // The server has to exist first, since its address goes into the settings. The promotion
    // address is a filler: this scene has no loader for it.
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
        // A failed icon keeps its placeholder, and the failures do not hold back the slots next to
        // it.
        EXPECT_EQ(Find(w, "wait" + n)->ActiveSelf(), !expectedFilled[i]);
    }
}

// A later entry short of a child ends the reading: the entries before it stay listed, and no picture is fetched.
TEST(ServedFeeds, AShortEntryEndsTheFeedAndNothingIsFetched) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/short_more.xml"), server.Url("/feeds/short_promo.xml"));
    test::TestWorld w;
    std::vector<Json> objects = MoreGamesScene(4)["objects"];
    // Kept in a variable because the loop below refers into it; looping over "objects" of a
    // temporary would leave it reading a destroyed value.
    const Json promotionScene = PromotionScene();
    for (const Json& o : promotionScene["objects"]) {
        objects.push_back(o);
    }
    ASSERT_TRUE(Load(w, Scene(objects, false)));
    auto& icons = *Find(w, "loader")->GetComponent<XMLLoader>();
    auto& promotion = *Find(w, "adsLoader")->GetComponent<AdsXMLLoader>();
    // Waits for both lists, because an untouched panel means nothing until the feeds have been
    // read.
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
        std::string reason; // a part of the line that names the feed and says why
    };
    // The reason is a part of the logged line, so each case shows that the feed failed for the
    // intended cause and not for some other one.
    const Case cases[] = {
        {"404", server.Url("/feeds/missing.xml"), "404"},
        {"over 1 MiB", server.Url("/feeds/big.xml"), "larger than 1048576 bytes"},
        {"malformed XML", server.Url("/feeds/bad.xml"), "malformed feed"},
        {"too slow", server.Url("/feeds/slow.xml"), "timed out"},
        {"refused scheme", "ftp://127.0.0.1/feeds/more.xml", "Refused URL \"ftp://127.0.0.1/feeds/more.xml\""},
        {"redirect to a refused scheme", server.Url("/feeds/to-file.xml"),
         "Refused redirect to \"file:///etc/passwd\": only http and https are followed"},
        {"missing file", "file://feeds/no_such_feed.xml", "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop and before the world, so the address is set when the scene
        // loads and cleared after the world is gone.
        FeedsAt feeds(c.url, c.url);
        test::TestWorld w;
        // Has to come before Load, which starts the download. Cutting the total time to 500 ms
        // makes the slow case fail quickly, and pictures keep their usual limits.
        FeedFetcher::Current()->SetLimits(
            [] {
                HttpOptions text = HttpOptions::Text();
                text.totalTimeout = 500ms;
                return text;
            }(),
            HttpOptions::Image());
        ASSERT_TRUE(Load(w, MoreGamesScene(2)));
        ASSERT_TRUE(StepUntil(w, [&] { return w.CountLog("Error") >= 1; }));
        // A few frames more, so that a second error from the same feed would be counted.
        w.Step(5);
        EXPECT_EQ(w.CountLog("Error"), 1);
        // The plain "Error", then at the same level the feed and the reason.
        const std::vector<std::string>& logs = w.Logs();
        const auto error = std::find(logs.begin(), logs.end(), "Error");
        ASSERT_NE(error, logs.end());
        // The line after "Error" is read below, so there must be one.
        ASSERT_NE(error + 1, logs.end());
        // A find at position 0 only, which makes this a test for how the line begins.
        EXPECT_EQ(error[1].rfind("More-games feed \"" + c.url + "\": ", 0), 0u) << error[1];
        EXPECT_NE(error[1].find(c.reason), std::string::npos) << error[1];
        EXPECT_TRUE(Find(w, "loader")->GetComponent<XMLLoader>()->moreGames1.empty());
        EXPECT_TRUE(Find(w, "wait0")->ActiveSelf());
    }
}

TEST(ServedFeeds, IconsAreDecodedAtTheSizeOfTheirSlotAndKeepTheirSizeInTheWorld) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/big-icons.xml"), server.Url("/feeds/none.xml"));
    struct Case {
        glm::ivec2 screen;
        glm::ivec2 texture; // of a 1024 x 512 icon in a 200 x 200 slot: the height fits, the width covers the slot
    };
    // The icon is 2:1 and is scaled until it covers the square slot: 200 high gives 400 wide. At
    // 2560 x 1440 the slot grows by 1440 / 1080 to 266.7, rounded to 267, so the width is 534. At
    // 1280 x 720 the slot would need 133, but the size does not go below 200.
    const Case cases[] = {
        {{1920, 1080}, {400, 200}},
        {{1280, 720}, {400, 200}},  // never below the reference canvas size
        {{2560, 1440}, {534, 267}}, // the slot is 267 screen pixels high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.y);
        // A new world for each case, because the screen size is fixed when it is built.
        test::TestWorld w(SUDSY_TEST_ASSET_DIR, c.screen);
        ASSERT_TRUE(Load(w, MoreGamesScene(2, true)));
        const auto sprite = [&](int i) { return Find(w, "slot" + std::to_string(i))->GetComponent<Image>()->sprite; };
        ASSERT_TRUE(StepUntil(w, [&] { return sprite(0) && sprite(1); }));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(sprite(i)->ForDrawing({}).texture->Size(), c.texture);
            // The size in the world still comes from the original 1024 x 512 pixels, at 100 to a
            // unit. Decoding smaller must not shrink the sprite.
            EXPECT_NEAR(sprite(i)->BoundsSize().x, 10.24f, 1e-4f);
            EXPECT_NEAR(sprite(i)->BoundsSize().y, 5.12f, 0.01f);
            EXPECT_EQ(sprite(i)->Pivot(), glm::vec2(0.5f, 0.5f));
        }
        // The third game has no slot; its icon still arrives and is ignored.
        w.Step(10);
        EXPECT_FALSE(w.HasLog("Error"));
    }
}

TEST(ServedFeeds, ThePromotionPictureIsDecodedForTheLargerOfItsTwoImages) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/none.xml"), server.Url("/feeds/promotion-big.xml"));
    struct Case {
        int bigSize; // 0: no BigAdImage
        glm::ivec2 texture;
    };
    // gameImg is 200 x 100. Without a second image it decides alone; at 400 the second one is
    // larger and wins; at 100 it is smaller and changes nothing.
    const Case cases[] = {{0, {200, 100}}, {400, {400, 200}}, {100, {200, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bigSize);
        test::TestWorld w(SUDSY_TEST_ASSET_DIR, {1920, 1080});
        ASSERT_TRUE(Load(w, PromotionScene(c.bigSize)));
        Image& picture = *Find(w, "gameImg")->GetComponent<Image>();
        ASSERT_TRUE(StepUntil(w, [&] { return picture.sprite != nullptr; }));
        EXPECT_EQ(picture.sprite->ForDrawing({}).texture->Size(), c.texture);
        EXPECT_TRUE(Find(w, "adBG")->ActiveSelf());
    }
}

TEST(ServedFeeds, LibpngsWarningsGoToTheGamesLogNamingThePicture) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/warned-icons.xml"), server.Url("/feeds/none.xml"));
    test::TestWorld w;
    ASSERT_TRUE(Load(w, MoreGamesScene(1)));
    // The damage is in a text chunk, not in the pixels, so the picture must still be shown.
    // Waiting for it also makes sure the warning has been raised before the log is read.
    ASSERT_TRUE(StepUntil(w, [&] { return Find(w, "slot0")->GetComponent<Image>()->sprite != nullptr; }));
    EXPECT_TRUE(w.HasLog("Picture " + server.Url("/feeds/icons/warned.png") + ": tEXt: CRC error"));
}

TEST(ServedFeeds, PicturesStillOnTheirWayWhenTheSceneChangesAreDropped) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/slow-icons.xml"), server.Url("/feeds/none.xml"));
    test::TestWorld w;
    ASSERT_TRUE(Load(w, MoreGamesScene(3, true)));
    // Once the feed is listed the slow pictures are on their way, which is the moment the scene
    // has to change.
    ASSERT_TRUE(StepUntil(w, [&] { return Find(w, "loader")->GetComponent<XMLLoader>()->moreGames1.size() == 3; }));
    // The new scene has an Image with the same name, "slot0". A late picture delivered by name
    // would show up in it.
    ASSERT_TRUE(Load(w, Scene({Obj("slot0", {{"components", {{{"type", "Image"}}}}})}, false), "next"));
    w.Advance(0.6);
    EXPECT_EQ(Find(w, "slot0")->GetComponent<Image>()->sprite, nullptr);
    EXPECT_FALSE(w.HasLog("Error"));
}

TEST(ServedFeeds, AFailedPromotionFeedKeepsTheLoadingLookAndClosingStillGoesOn) {
    FeedServer server;
    FeedsAt feeds(server.Url("/feeds/missing.xml"), server.Url("/feeds/missing.xml"));
    RecordUrls urls;
    test::TestWorld w;
    ASSERT_TRUE(Load(w, PromotionScene()));
    ASSERT_TRUE(StepUntil(w, [&] { return w.HasLog("Error"); }));
    EXPECT_TRUE(w.HasLog("Promotion feed \"" + server.Url("/feeds/missing.xml") + "\": "));
    EXPECT_TRUE(Find(w, "loadBG")->ActiveSelf());
    EXPECT_FALSE(Find(w, "adBG")->ActiveSelf());
    // No game was read, so the button has nothing to open and must cope with an empty list.
    Find(w, "promo")->GetComponent<AdPanelControl>()->ShowAdGame();
    EXPECT_TRUE(UrlOpener::Recorded().empty());
}

// Feeds and icons served on loopback from texts a test changes as it goes, until the network goes down.
class ChangingFeeds {
public:
    // The handlers refer to the text members through `this`, so a request gets whatever Set stored
    // last and not the text from construction.
    ChangingFeeds() : m_server(std::make_unique<test::LoopbackServer>()) {
        httplib::Server& routes = m_server->Routes();
        routes.Get("/more.xml", [this](const auto&, auto& res) { Serve(m_moreGames, res); });
        routes.Get("/promotion.xml", [this](const auto&, auto& res) { Serve(m_promotion, res); });
        routes.Get(R"(/icons/(\d+).png)", [](const auto& req, auto& res) {
            // The number in the address sets the red value, 40 for each step: icon 3 gives 120.
            // Above 6 the product no longer fits a byte and wraps, so 7 would give 24.
            const int shade = std::stoi(req.matches[1].str());
            res.set_content(EncodePng(16, 16, PngKind::Rgba8,
                                      [shade](int, int) {
                                          return Rgba{static_cast<std::uint8_t>(shade * 40), 90, 200, 255};
                                      }),
                            "image/png");
        });
        m_server->Start();
        // Taken after Start, when the port is known, and kept as text so that Url does not need
        // the server.
        m_base = m_server->Url("");
    }
    // Still the address it had once the network is down.
    std::string Url(const std::string& path) const { return m_base + path; }
    // Both texts change under one lock, as the server's threads may be reading them. Requests
    // already answered are not affected.
    void Set(const std::string& moreGames, const std::string& promotion) {
        std::lock_guard lock(m_mutex);
        m_moreGames = moreGames;
        m_promotion = promotion;
    }
    // Nothing listens on the port from now on.
    void GoDown() { m_server.reset(); }

    // Game i is called "G<i>" and shows icon i, so MoreGames(2) lists G0 and G1 with the pictures
    // 0 and 1. Tests compare these names to tell which feed is on show.
    static std::string MoreGames(int games) {
        std::string xml = "<data>";
        for (int i = 0; i < games; ++i) {
            xml += "<game><n>G" + std::to_string(i) + "</n><i>icons/" + std::to_string(i) +
                   ".png</i><l>https://a.example/</l></game>";
        }
        return xml + "</data>";
    }
    static std::string Promotion(int picture) {
        return "<data><game1><n>P</n><p>icons/" + std::to_string(picture) +
               ".png</p><l>https://a.example/</l><s>1</s></game1></data>";
    }

private:
    void Serve(const std::string& text, httplib::Response& res) {
        std::lock_guard lock(m_mutex);
        res.set_content(text, "text/xml");
    }

    std::mutex m_mutex;
    std::string m_moreGames;
    std::string m_promotion;
    // Held by pointer so that GoDown can destroy it early. It stands after the mutex and the texts
    // and is therefore destroyed before them, while its handlers may still need them.
    std::unique_ptr<test::LoopbackServer> m_server;
    std::string m_base;
};

// The panels of both feeds in one scene, their copies kept in `folder`.
struct OfflinePanels {
    explicit OfflinePanels(test::TestWorld& w, const std::filesystem::path& folder, std::uintmax_t cap = 1 << 20)
        : w(w) {
        // The cache must be in place before the first load, or the feeds fetched there would leave
        // no copy.
        FeedFetcher::Current()->UseCache(folder, cap);
        Reload();
    }
    // Loads the same scene again in the same world, as a restart would. The log is cleared first,
    // so later checks see the lines of this load only.
    void Reload() {
        std::vector<Json> objects = MoreGamesScene(2)["objects"];
        const Json promotion = PromotionScene();
        for (const Json& o : promotion["objects"]) {
            objects.push_back(o);
        }
        w.ClearLogs();
        ASSERT_TRUE(Load(w, Scene(objects, false)));
    }
    // Looks the image up at each call, because Reload replaces the objects and a kept reference
    // would point at a destroyed one.
    Image& Slot(int i) { return *Find(w, "slot" + std::to_string(i))->GetComponent<Image>(); }
    Image& Promotion() { return *Find(w, "gameImg")->GetComponent<Image>(); }
    // False until both icons and the promotion picture are there, which makes it the condition for
    // both feeds having been fetched or replaced by their copies.
    bool AllShown() { return Slot(0).sprite && Slot(1).sprite && Promotion().sprite; }
    std::vector<std::string> Games() {
        std::vector<std::string> names;
        for (const auto& game : Find(w, "loader")->GetComponent<XMLLoader>()->moreGames1) {
            names.push_back(game.name);
        }
        return names;
    }

    // Refers to the test's world, which therefore has to outlive this object.
    test::TestWorld& w;
};

// Both panels shown once from the served feeds, their copies kept in a folder of the test's.
class OfflineFeeds : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts are stored before the panels are built, since building them loads the scene
        // and asks for the feeds.
        server.Set(ChangingFeeds::MoreGames(2), ChangingFeeds::Promotion(1));
        // The copies lie in the world's own temporary folder, so one test does not see those of
        // another.
        panels.emplace(w, w.TempDir() / "copies");
        ASSERT_TRUE(StepUntil(w, [&] { return panels->AllShown(); }));
    }
    FeedCache& Cache() { return *FeedFetcher::Current()->Cache(); }

    ChangingFeeds server;
    // The order of these members matters: the addresses come from `server`, the world is built
    // with them in place, and `panels` refers to the world and is destroyed first.
    FeedsAt feeds{server.Url("/more.xml"), server.Url("/promotion.xml")};
    test::TestWorld w;
    std::optional<OfflinePanels> panels;
};

TEST_F(OfflineFeeds, TheLastGoodCopiesAreShownWithTheirPicturesWhenTheNetworkFails) {
    EXPECT_FALSE(w.HasLog("Error"));
    // Two feeds and two pictures (the promotion's is one of the icons).
    const std::filesystem::path folder = Cache().Folder();
    // A picture can be on screen before its copy is on disk. Going offline before the four files
    // are there would make the reload fail by chance.
    ASSERT_TRUE(StepUntil(w, [&] {
        return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()) == 4;
    }));

    server.GoDown();
    panels->Reload();
    ASSERT_TRUE(StepUntil(w, [&] { return panels->AllShown(); }));
    EXPECT_THAT(panels->Games(), ::testing::ElementsAre("G0", "G1"));
    EXPECT_TRUE(w.HasLog("More-games feed \"" + server.Url("/more.xml") + "\": showing the copy kept offline"));
    EXPECT_TRUE(w.HasLog("Promotion feed \"" + server.Url("/promotion.xml") + "\": showing the copy kept offline"));
    // Each picture made from its copy, with the download's failure in the line.
    for (const char* icon : {"/icons/0.png", "/icons/1.png"}) {
        EXPECT_TRUE(w.HasLog("Picture " + server.Url(icon) + ": ")) << icon;
    }
    // The leading "; " picks out the picture lines, since the feed lines have a colon there. Three
    // pictures were asked for: two icons and the promotion's, which is icon 1 again.
    EXPECT_EQ(w.CountLog("; showing the copy kept offline"), 3);
    EXPECT_TRUE(Find(w, "adBG")->ActiveSelf());
}

// A newer feed that fails any check replaces nothing: the old copy is shown, and stays on disk as it was.
TEST_F(OfflineFeeds, ANewerFeedThatFailsACheckKeepsTheOldCopy) {
    // The copy as it stands now; after each bad feed the stored text must still equal it.
    const auto kept = Cache().Find(FeedCache::Kind::Feed, server.Url("/more.xml"));
    ASSERT_TRUE(kept.has_value());
    struct Case {
        const char* name;
        std::string moreGames;
    };
    // The second case starts with a complete entry. Without a copy that entry would be listed, so
    // it shows that a partly readable feed does not replace a good one. The third has 300 entries
    // against a limit of 256.
    const Case cases[] = {
        {"malformed", "<data><game>"},
        {"cut short", "<data><game><n>New</n><i>icons/3.png</i><l>https://a.example/</l></game><game><n>X</n></game>"
                      "</data>"},
        {"past the entry limit", ChangingFeeds::MoreGames(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Set(c.moreGames, ChangingFeeds::Promotion(1));
        panels->Reload();
        // The pictures appear either way, from the server or from their copies, so the names
        // checked next are what tells the old feed from the new.
        ASSERT_TRUE(StepUntil(w, [&] { return panels->AllShown(); }));
        EXPECT_THAT(panels->Games(), ::testing::ElementsAre("G0", "G1"));
        EXPECT_TRUE(w.HasLog("showing the copy kept offline"));
        EXPECT_EQ(Cache().Find(FeedCache::Kind::Feed, server.Url("/more.xml")), kept);
    }

    // A good one replaces it.
    server.Set(ChangingFeeds::MoreGames(3), ChangingFeeds::Promotion(1));
    panels->Reload();
    ASSERT_TRUE(StepUntil(w, [&] { return panels->AllShown(); }));
    // Three games for two slots: the third is listed, though no slot shows it.
    EXPECT_THAT(panels->Games(), ::testing::ElementsAre("G0", "G1", "G2"));
    // The copy is the served text itself, character for character.
    EXPECT_EQ(Cache().Find(FeedCache::Kind::Feed, server.Url("/more.xml")), ChangingFeeds::MoreGames(3));
}

// A damaged copy on disk is a line in the log and an empty panel, as with no copy at all.
TEST_F(OfflineFeeds, ADamagedCopyWithTheNetworkDownLeavesItsPanelEmpty) {
    const std::filesystem::path file = Cache().FileFor(FeedCache::Kind::Feed, server.Url("/more.xml"));
    // Replaces the copy with a header line and nothing after it. The temporary stream closes at
    // the end of the statement, so the file is complete before the reload reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "sudsy-feed-copy-1 12 0\n";

    server.GoDown();
    panels->Reload();
    // The damaged panel stays empty and gives nothing to wait for, so the other feed's line serves
    // as the signal. It also shows that one bad copy does not spoil its neighbour; the extra
    // frames below let the more-games loader finish.
    ASSERT_TRUE(StepUntil(w, [&] {
        return w.HasLog("Promotion feed \"" + server.Url("/promotion.xml") + "\": showing the copy kept offline");
    }));
    w.Step(10);
    EXPECT_TRUE(w.HasLog("Feed copy " + file.string() + " is damaged"));
    EXPECT_TRUE(panels->Games().empty());
    EXPECT_EQ(panels->Slot(0).sprite, nullptr);
}

} // namespace
} // namespace sudsy
