#pragma once

#include <chrono>
#include <string>

#include "flow/flow_test_support.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/simulated_ad_settings.h"

namespace sudsy::ads_test {

using flow_test::Json;
using flow_test::Obj;
using flow_test::RefTo;

inline Json ComponentRef(const std::string& id, const std::string& type) {
    return {{"object", RefTo(id)}, {"component", type}};
}

// The simulated networks of the running engine, set from a settings text on top of the defaults.
inline AdsService& Ads(const std::string& settings = {}) {
    AdsService& ads = *AdsService::Current();
    SimulatedAdSettings parsed;
    std::string error;
    EXPECT_TRUE(parsed.Apply(settings, error)) << error;
    ads.SetSettings(parsed);
    return ads;
}

struct TransitionOptions {
    bool promotionPanel = true;
    bool loadPanel = true;
    bool adService = true;
    float delayTime = 0.5f;
    // Appended to the ids below, for a second transition in one scene.
    std::string suffix;
};

// The ad service "AdMob", a transition "transition" with an inactive loading panel "loadPanel" and an inactive
// promotion panel "promo" whose AdPanelControl goes back to the transition.
inline std::vector<Json> TransitionObjects(const TransitionOptions& o = {}) {
    std::vector<Json> objects;
    if (o.adService) {
        objects.push_back(Obj("AdMob", {{"components", {{{"type", "AdMobManager"}}}}}));
    }
    const std::string transitionId = "transition" + o.suffix;
    Json transition = {{"type", "LoadSceneControl"}, {"delayTime", o.delayTime}};
    if (o.loadPanel) {
        objects.push_back(Obj("loadPanel" + o.suffix, {{"active", false}}));
        transition["loadPanel"] = RefTo("loadPanel" + o.suffix);
    }
    if (o.promotionPanel) {
        objects.push_back(
            Obj("promo" + o.suffix,
                {{"active", false},
                 {"components",
                  {{{"type", "AdPanelControl"}, {"loadCtrl", ComponentRef(transitionId, "LoadSceneControl")}}}}}));
        transition["adPanelCtrl"] = ComponentRef("promo" + o.suffix, "AdPanelControl");
    }
    objects.push_back(Obj(transitionId, {{"components", {transition}}}));
    return objects;
}

// Steps frames until `done` holds; a guard against hanging on I/O, not a timing assertion.
template <class Predicate> bool StepUntil(test::TestWorld& w, Predicate done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        w.Step();
    }
    return true;
}

} // namespace sudsy::ads_test
