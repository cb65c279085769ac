/*
 * Fetches in two steps chained by callbacks: Start requests the feed, FeedArrived reads it and
 * requests the first game's picture, and the picture's callback hands the sprite out. A feed that
 * fails or is cut short is replaced by the kept copy, if that one reads in full. Both callbacks
 * hold a Ref and test it, and OnDestroy cancels both requests, since an answer may arrive after
 * the component is gone.
 */
#include "ads/ads_xml_loader.h"

#include "ads/ad_panel_control.h"
#include "ads/fetched_feed.h"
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

// The bare "Error" line is logged separately from the detail, which names the feed through
// UrlForLog.
void LogError(const std::string& detail) {
    Log::Info("Error");
    Log::Info("Promotion feed \"" + UrlForLog(BuildSettings::PromotionFeedUrl()) + "\": " + detail);
}

} // namespace

void AdsXMLLoader::describe(TypeInfo<AdsXMLLoader>& t) {
    t.field("adPanelCtrl", &AdsXMLLoader::adPanelCtrl)
        .field("BigAdImage", &AdsXMLLoader::BigAdImage)
        .about("Fetches the full-screen promotion feed (the build settings' address) when it starts, then the first "
               "game's picture, which goes to the promotion panel (and to BigAdImage when set). Only the first game is "
               "ever shown. Every failure logs \"Error\" and ends the fetch; the panel then keeps its loading look.");
}

bool AdsXMLLoader::ReadFeed(const std::string& text, std::vector<MoreGameInfo>& games, std::string& error,
                            bool* cutShort) {
    games.clear();
    std::vector<PromoFeed::Entry> entries;
    // Four children are wanted per entry, which is what makes entry[0] to entry[3] valid below. An
    // entry with three ends the reading and is reported through cutShort, not as a failure.
    if (!PromoFeed::Read(text, "//data/game1", 4, entries, error, cutShort)) {
        return false;
    }
    for (PromoFeed::Entry& entry : entries) {
        // The second child is both pictures.
        games.emplace_back(std::move(entry[0]), entry[1], entry[1], std::move(entry[2]), std::move(entry[3]));
    }
    return true;
}

void AdsXMLLoader::Start() {
    FeedFetcher* fetcher = FeedFetcher::Current();
    if (fetcher == nullptr) {
        LogError("no feed fetcher");
        return;
    }
    m_feed = fetcher->FetchFeed(BuildSettings::PromotionFeedUrl(),
                                [self = Ref<AdsXMLLoader>(this)](const HttpResult& result) {
                                    if (AdsXMLLoader* loader = self.get()) {
                                        World::Guard(*loader, "FeedArrived", [&] { loader->FeedArrived(result); });
                                    }
                                });
}

void AdsXMLLoader::OnDestroy() {
    if (FeedFetcher* fetcher = FeedFetcher::Current()) {
        // Both ids start at 0 and are cancelled without checking which of the requests was made.
        fetcher->Cancel(m_feed);
        fetcher->Cancel(m_picture);
    }
}

void AdsXMLLoader::FeedArrived(const HttpResult& result) {
    FeedFetcher* fetcher = FeedFetcher::Current();
    if (ReadArrived(result)) {
        // Only a body that read in full is kept, so a broken feed cannot overwrite a good copy.
        fetcher->KeepFeed(BuildSettings::PromotionFeedUrl(), result.body);
    } else {
        // The last copy that read in full, when there is one.
        const std::optional<std::string> kept = fetcher->KeptFeed(BuildSettings::PromotionFeedUrl());
        std::string error;
        bool cutShort = false;
        // The kept copy is read into a local list, so that moreGames is replaced only once that
        // copy has proved complete.
        std::vector<MoreGameInfo> games;
        // cutShort is tested separately because ReadFeed can return true for a feed that ended
        // early.
        if (!kept || !ReadFeed(*kept, games, error, &cutShort) || cutShort) {
            return;
        }
        Log::Info("Promotion feed \"" + UrlForLog(BuildSettings::PromotionFeedUrl()) +
                  "\": showing the copy kept offline");
        moreGames = std::move(games);
    }
    // A feed can read in full and still list no game, and moreGames[0] below needs one.
    if (moreGames.empty()) {
        return;
    }
    const AdPanelControl* panel = adPanelCtrl.get();
    m_picture = fetcher->FetchPicture(
        BuildSettings::PromotionFeedUrl(), moreGames[0].potImg,
        PictureSlot::Pixels({panel != nullptr ? panel->gameImg.get() : nullptr, BigAdImage.get()}),
        std::make_shared<PictureBudget>(),
        [self = Ref<AdsXMLLoader>(this)](std::shared_ptr<Sprite> sprite, const std::string& why) {
            AdsXMLLoader* loader = self.get();
            if (loader == nullptr) {
                return;
            }
            if (!sprite) {
                LogError("picture: " + why);
                return;
            }
            // The panel is looked up again on arrival, because the one seen at the request may be
            // gone. LoadGameSpr receives a copy of the pointer, so the sprite is still there for
            // BigAdImage.
            if (AdPanelControl* panel = loader->adPanelCtrl.get()) {
                World::Guard(*panel, "LoadGameSpr", [&] { panel->LoadGameSpr(sprite); });
            }
            if (Image* big = loader->BigAdImage.get()) {
                big->sprite = sprite;
            }
        });
}

bool AdsXMLLoader::ReadArrived(const HttpResult& result) {
    // Parsed games go straight into moreGames, with ReadFeed as the parser and LogError as the
    // reporter.
    return ReadFetchedFeed(
        result, moreGames, &AdsXMLLoader::ReadFeed, LogError,
        "Promotion feed: an entry with fewer than four children ends the feed; no picture is fetched");
}

} // namespace sudsy
