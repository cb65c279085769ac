/*
 * Switches the promotion panel from its loading look to the promoted picture and handles its two
 * exits. The picture is pushed in by AdsXMLLoader through LoadGameSpr, while the link is pulled
 * from that loader's moreGames only when ShowAdGame runs. CloseAndLoadScene hands control back to
 * the scene transition.
 */
#include "ads/ad_panel_control.h"

#include "ads/ads_xml_loader.h"
#include "flow/load_scene_control.h"
#include "platform/ads/feed_address.h"
#include "platform/device/url_opener.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace sudsy {
namespace {

// An unset or vanished object is skipped, so a panel may leave out some of its parts.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) {
        target->SetActive(active);
    }
}

} // namespace

void AdPanelControl::describe(TypeInfo<AdPanelControl>& t) {
    t.field("adXmlLdr", &AdPanelControl::adXmlLdr)
        .field("loadCtrl", &AdPanelControl::loadCtrl)
        .field("loadBG", &AdPanelControl::loadBG)
        .field("loadTxt", &AdPanelControl::loadTxt)
        .field("adBG", &AdPanelControl::adBG)
        .field("gameImg", &AdPanelControl::gameImg)
        .method("ShowAdBG", &AdPanelControl::ShowAdBG)
        .doc("The loading objects go, the promotion background comes.")
        .method("ShowAdGame", &AdPanelControl::ShowAdGame)
        .doc("Opens the first game's link, if the feed has one.")
        .method("CloseAndLoadScene", &AdPanelControl::CloseAndLoadScene)
        .doc("The transition loads its scene after its delay.")
        .about(
            "The promotion panel the scene transition opens after the interstitial: a loading look (loadBG, loadTxt) "
            "until the promoted game's picture arrives, then the picture on its background (adBG). Tapping the picture "
            "opens the game's link; the close control goes on to the next scene through the transition.");
}

// Takes its own share of the sprite and moves it into the image. The background is shown even when
// gameImg is not set.
void AdPanelControl::LoadGameSpr(std::shared_ptr<Sprite> spr) {
    if (Image* image = gameImg.get()) {
        image->sprite = std::move(spr);
    }
    ShowAdBG();
}

void AdPanelControl::ShowAdBG() {
    SetActive(loadBG, false);
    SetActive(loadTxt, false);
    SetActive(adBG, true);
}

void AdPanelControl::ShowAdGame() {
    const AdsXMLLoader* loader = adXmlLdr.get();
    // moreGames is empty until the loader has read a feed, so a tap before then does nothing; the
    // check also guards front() below.
    if (loader == nullptr || loader->moreGames.empty()) {
        return;
    }
    UrlOpener::Open(TrimWhiteSpace(loader->moreGames.front().link));
}

void AdPanelControl::CloseAndLoadScene() {
    if (LoadSceneControl* transition = loadCtrl.get()) {
        transition->LoadSceneAfterAd();
        return;
    }
    // Without a transition nobody loads the next scene, and this log line is the only sign of it.
    Log::Info("Load Control Not Set");
}

} // namespace sudsy
