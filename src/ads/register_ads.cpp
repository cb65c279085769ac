/*
 * Adds the ad and promotion components to the given type registry, each under a string equal to
 * its class name; a new component in this group needs its own line here.
 */
#include "ads/register_ads.h"

#include "ads/ad_panel_control.h"
#include "ads/admob_manager.h"
#include "ads/ads_xml_loader.h"
#include "ads/more_game_control.h"
#include "ads/vexa_ad.h"
#include "ads/xml_loader.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_ads(TypeRegistry& registry) {
    registry.add<AdMobManager>("AdMobManager");
    registry.add<VexaAd>("VexaAd");
    registry.add<XMLLoader>("XMLLoader");
    registry.add<AdsXMLLoader>("AdsXMLLoader");
    registry.add<MoreGameControl>("MoreGameControl");
    registry.add<AdPanelControl>("AdPanelControl");
}

} // namespace sudsy
