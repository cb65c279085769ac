#pragma once

#include "platform/ads/vexa_ads.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Text;

// A rewarded video for 100 coins ("TotalCoins"). Each scene that offers one has its own; the Vexa network is
// started again whenever one wakes (with the build settings' game identifier).
class VexaAd : public Component {
public:
    static constexpr int kReward = 100;

    static void describe(TypeInfo<VexaAd>& t);

    // Configured.
    Ref<Text> TotalCoins;
    Ref<GameObject> VideoNotAvailable;
    Ref<GameObject> Panel1;
    Ref<GameObject> Panel2;

    // Also puts the time scale back to 1 (the game runs at normal speed again after a pause).
    void Awake() override;

    // A rewarded video when one is ready; else a plain video with the coins credited at once; else the
    // "not available" notice for 2 s of real time, then both panels close.
    void ShowRewardedAd();
    // The network's result callback.
    void HandleShowResult(ShowResult result);

private:
    void Reward();
    Routine VideoNotAvailableNotice();
};

} // namespace sudsy
