/*
 * Pays out coins for watching a video, choosing among a rewarded video, a plain one and a notice,
 * in that order. The rewarded path pays later, from the result callback; the plain path pays as
 * soon as the video is started. Both reach `Reward`, which also updates the label and closes the
 * panels, unless the component has gone by then, in which case only the coins are added.
 */
#include "ads/vexa_ad.h"

#include "core/coin_total.h"
#include "platform/device/build_settings.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

constexpr const char* kRewardedPlacement = "rewardedVideo";

// Needs no component, so the result callback can still pay after the one that started the video
// has been destroyed. The result is used as the new total.
int CreditCoins() {
    return CoinTotal::Add(VexaAd::kReward);
}

void Deactivate(const Ref<GameObject>& object) {
    if (GameObject* target = object.get()) {
        target->SetActive(false);
    }
}

} // namespace

void VexaAd::describe(TypeInfo<VexaAd>& t) {
    t.field("TotalCoins", &VexaAd::TotalCoins)
        .field("VideoNotAvailable", &VexaAd::VideoNotAvailable)
        .field("Panel1", &VexaAd::Panel1)
        .field("Panel2", &VexaAd::Panel2)
        .method("ShowRewardedAd", &VexaAd::ShowRewardedAd)
        .doc("A rewarded video when one is ready; else a plain video with the coins credited at once; else the \"not "
             "available\" notice for 2 s of real time, then both panels close.")
        .method("HandleShowResult", &VexaAd::HandleShowResult)
        .doc("The network's result callback.")
        .about("A rewarded video for 100 coins (\"TotalCoins\"). Each scene that offers one has its own; the Vexa "
               "network is started again whenever one wakes (with the build settings' game identifier).");
}

void VexaAd::Awake() {
    Time::SetTimeScale(1.0f);
    VexaAds::Instance().Initialize(BuildSettings::VexaGameId(), false);
}

void VexaAd::ShowRewardedAd() {
    VexaAds& vexa = VexaAds::Instance();
    if (vexa.IsReady(kRewardedPlacement)) {
        ShowOptions options;
        // The callback holds a `Ref` and not a bare `this`, because the video can outlast the
        // scene. When the `Ref` comes back empty, a finished video still pays, while a failed or
        // skipped one is dropped without a log line.
        options.resultCallback = [self = Ref<VexaAd>(this)](ShowResult result) {
            if (VexaAd* ad = self.get()) {
                World::Guard(*ad, "HandleShowResult", [&] { ad->HandleShowResult(result); });
            } else if (result == ShowResult::Finished) {
                // The scene changed while the video played: the coins are the player's all the same.
                CreditCoins();
                Log::Info("The ad was successfully shown.");
            }
        };
        vexa.Show(kRewardedPlacement, std::move(options));
        return;
    }
    if (vexa.IsReady()) {
        // This call passes no callback, so no result will come back to wait for; the coins are
        // credited straight away.
        vexa.Show();
        Reward();
        return;
    }
    StartCoroutine(VideoNotAvailableNotice());
}

// Only `Finished` pays and closes the panels; after a failed or skipped video they stay as they
// were, so the player can try again.
void VexaAd::HandleShowResult(ShowResult result) {
    switch (result) {
    case ShowResult::Failed:
        Log::Error("The ad failed to be shown.");
        break;
    case ShowResult::Skipped:
        Log::Info("The ad was skipped before reaching the end.");
        break;
    case ShowResult::Finished:
        Log::Info("The ad was successfully shown.");
        Reward();
        break;
    }
}

void VexaAd::Reward() {
    // The coins are added before the label is looked at, so they count even when no label is set.
    // A total of 250 becomes 350, and that is what the label shows.
    const int total = CreditCoins();
    if (Text* label = TotalCoins.get()) {
        label->text = std::to_string(total);
    }
    Deactivate(Panel1);
    Deactivate(Panel2);
}

Routine VexaAd::VideoNotAvailableNotice() {
    if (GameObject* notice = VideoNotAvailable.get()) {
        notice->SetActive(true);
    }
    // Real time keeps running while the time scale is 0, so the notice also goes away in a paused
    // game.
    co_await WaitForSecondsRealtime{2.0f};
    Deactivate(VideoNotAvailable);
    Deactivate(Panel1);
    Deactivate(Panel2);
}

} // namespace sudsy
