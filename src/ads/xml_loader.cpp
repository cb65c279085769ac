/*
 * Fetches the more-games list and then its icons, passing each icon to the panel. `Start` requests
 * the feed, `FeedArrived` reads it or falls back to the kept copy, and `LoadSmallSprs` requests
 * the icons, so the list must be filled before that last step. Answers come back through callbacks
 * that hold a `Ref` to the loader and do nothing once it has gone. Request ids gather in
 * `m_requests` for `OnDestroy` to cancel.
 */
#include "ads/xml_loader.h"

#include "ads/fetched_feed.h"
#include "ads/more_game_control.h"
#include "ads/picture_slot.h"
#include "ads/promo_feed.h"
#include "platform/ads/feed_fetcher.h"
#include "platform/ads/picture_budget.h"
#include "platform/device/build_settings.h"
#include "platform/log/log.h"
#include "platform/net/url.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace sudsy {
namespace {

void LogFeedError(const std::string& detail) {
    Log::Info("Error");
    Log::Info("More-games feed \"" + UrlForLog(BuildSettings::MoreGamesFeedUrl()) + "\": " + detail);
}

} // namespace

void XMLLoader::describe(TypeInfo<XMLLoader>& t) {
    t.field("moregameCtrl", &XMLLoader::moregameCtrl)
        .method("LoadSmallSprs", &XMLLoader::LoadSmallSprs)
        .doc("One icon fetch per game of the list.")
        .about(
            "Fetches the more-games feed (the build settings' address) when it starts, then every game's icon at once; "
            "each icon that arrives goes to moregameCtrl's slot of the same index. Every failure logs \"Error\" and "
            "ends that fetch: a failed feed leaves the list empty, a failed icon leaves its slot's placeholder.");
}

bool XMLLoader::ReadFeed(const std::string& text, std::vector<MoreGameInfo1>& games, std::string& error,
                         bool* cutShort) {
    // Emptied before reading, so malformed text leaves no games from an earlier feed in the list.
    games.clear();
    std::vector<PromoFeed::Entry> entries;
    if (!PromoFeed::Read(text, "//data/game", 3, entries, error, cutShort)) {
        return false;
    }
    for (PromoFeed::Entry& entry : entries) {
        // Position decides the meaning: first child is the name, second the icon address, third
        // the link. All three exist, as `PromoFeed::Read` returns only entries that have the 3
        // fields asked for.
        games.emplace_back(std::move(entry[0]), std::move(entry[1]), std::move(entry[2]));
    }
    return true;
}

void XMLLoader::Start() {
    FeedFetcher* fetcher = FeedFetcher::Current();
    if (fetcher == nullptr) {
        LogFeedError("no feed fetcher");
        return;
    }
    m_requests.push_back(
        fetcher->FetchFeed(BuildSettings::MoreGamesFeedUrl(), [self = Ref<XMLLoader>(this)](const HttpResult& result) {
            if (XMLLoader* loader = self.get()) {
                World::Guard(*loader, "FeedArrived", [&] { loader->FeedArrived(result); });
            }
        }));
}

void XMLLoader::OnDestroy() {
    // The fetcher is looked up again because there may be none by now; the ids are forgotten
    // either way.
    if (FeedFetcher* fetcher = FeedFetcher::Current()) {
        for (const RequestId id : m_requests) {
            fetcher->Cancel(id);
        }
    }
    m_requests.clear();
}

void XMLLoader::FeedArrived(const HttpResult& result) {
    FeedFetcher* fetcher = FeedFetcher::Current();
    if (ReadArrived(result)) {
        // Only a body that read in full gets here, so a malformed or short feed does not replace
        // the copy kept earlier.
        if (fetcher != nullptr) {
            fetcher->KeepFeed(BuildSettings::MoreGamesFeedUrl(), result.body);
        }
        LoadSmallSprs();
        return;
    }
    // The last copy that read in full, when there is one, rather than nothing or a short list.
    const std::optional<std::string> kept =
        fetcher != nullptr ? fetcher->KeptFeed(BuildSettings::MoreGamesFeedUrl()) : std::nullopt;
    std::string error;
    bool cutShort = false;
    // The kept copy is read into a local list, so `moreGames1` changes only if that copy is
    // complete. If the new feed broke off after 2 games and the kept one has 5, the panel gets 5
    // with icons; with no kept copy, the 2 stay, without icons.
    std::vector<MoreGameInfo1> games;
    if (kept && ReadFeed(*kept, games, error, &cutShort) && !cutShort) {
        Log::Info("More-games feed \"" + UrlForLog(BuildSettings::MoreGamesFeedUrl()) +
                  "\": showing the copy kept offline");
        moreGames1 = std::move(games);
        LoadSmallSprs();
    }
}

bool XMLLoader::ReadArrived(const HttpResult& result) {
    // The entries before the short one stay listed for the buttons; no icon is fetched.
    return ReadFetchedFeed(result, moreGames1, &XMLLoader::ReadFeed, LogFeedError,
                           "More games: an entry with fewer than three children ends the feed; no icon is fetched");
}

void XMLLoader::LoadSmallSprs() {
    FeedFetcher* fetcher = FeedFetcher::Current();
    if (fetcher == nullptr) {
        LogFeedError("no feed fetcher");
        return;
    }
    const MoreGameControl* panel = moregameCtrl.get();
    // One budget is shared by all the icon fetches of this call; another call starts with a new
    // one.
    auto budget = std::make_shared<PictureBudget>();
    for (std::size_t i = 0; i < moreGames1.size(); ++i) {
        // The callback keeps its own copy of the index, so each icon finds its slot in whatever
        // order the answers arrive.
        const int id = static_cast<int>(i);
        // Icons beyond the panel's slots are still fetched and handed over (the panel ignores them): a pixel each.
        const Image* slot = panel != nullptr && i < panel->smallImgs.size() ? panel->smallImgs[i].get() : nullptr;
        m_requests.push_back(fetcher->FetchPicture(
            BuildSettings::MoreGamesFeedUrl(), moreGames1[i].img, PictureSlot::Pixels({slot}), budget,
            [self = Ref<XMLLoader>(this), id](std::shared_ptr<Sprite> sprite, const std::string& error) {
                XMLLoader* loader = self.get();
                if (loader == nullptr) {
                    return;
                }
                if (!sprite) {
                    LogFeedError("icon " + std::to_string(id) + ": " + error);
                    return;
                }
                // The panel is looked up afresh through the loader, since the pointer used above
                // for sizing may no longer be valid when the icon arrives.
                if (MoreGameControl* panel = loader->moregameCtrl.get()) {
                    World::Guard(*panel, "LoadSmallSpr", [&] { panel->LoadSmallSpr(id, sprite); });
                }
            }));
    }
}

} // namespace sudsy
