#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sudsy {

// What a build of the game is configured with: ad unit identifiers, feed and store addresses, the application
// identifier. Read once from <asset root>/config.json; every key is optional, and a missing or malformed file, a
// key of the wrong type or an unfit value logs one line and keeps the built-in default for that key.
//
// Feed addresses are http, https or file URLs. "file://feeds/x.xml" (no third slash) is relative to the asset
// root; ResolveFeedAddress turns it into an absolute file URL at run time.
struct BuildSettings {
    // Letters, digits, '.' and '_' only: it is spliced into "market://details?id=".
    std::string applicationId = "com.sudsy.kids";
    // Google's published sample units, which only ever serve test ads.
    std::string adMobBannerId = "ca-app-pub-3940256099942544/6300978111";
    std::string adMobInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    // Decimal digits.
    std::string vexaGameId = "1486550";
    std::string moreGamesFeedUrl = "file://feeds/more_games.xml";
    std::string promotionFeedUrl = "file://feeds/promotion.xml";
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.sudsy.kids";
    std::string developerPageUrl = "https://play.google.com/store/apps/dev?id=5700313618786177705";
    std::string privacyPolicyUrl = "https://sudsy.example/privacy";
    // How the simulated ad networks behave on desktop (SimulatedAdSettings::Parse); the --ads option goes on top.
    std::string simulatedAds = "fill=1,load-delay=1,auto-close=3,reward=finish";

    // The settings of the running engine's asset root (or the default one without an engine), read on first use
    // and again only when the asset root changes. An override, while set, is returned instead.
    static const BuildSettings& Get();
    // Reads a settings file. Problems are logged (the file named) and replaced by defaults; never throws.
    static BuildSettings LoadFile(const std::filesystem::path& file);
    // Tests: Get() returns `settings` until ClearOverride().
    static void Override(const BuildSettings& settings);
    static void ClearOverride();

    // An address as configured, ready for the HTTP client: "file://rel/path" becomes an absolute, %-escaped file
    // URL under `assetRoot`; anything else is returned as it is.
    static std::string ResolveFeedAddress(const std::string& configured, const std::filesystem::path& assetRoot);

    // Shorthands for Get().<field>.
    static const std::string& ApplicationId() { return Get().applicationId; }
    static const std::string& AdMobBannerId() { return Get().adMobBannerId; }
    static const std::string& AdMobInterstitialId() { return Get().adMobInterstitialId; }
    static const std::string& VexaGameId() { return Get().vexaGameId; }
    static const std::string& MoreGamesFeedUrl() { return Get().moreGamesFeedUrl; }
    static const std::string& PromotionFeedUrl() { return Get().promotionFeedUrl; }
    static const std::string& StorePageUrl() { return Get().storePageUrl; }
    static const std::string& DeveloperPageUrl() { return Get().developerPageUrl; }
    static const std::string& PrivacyPolicyUrl() { return Get().privacyPolicyUrl; }
};

} // namespace sudsy
