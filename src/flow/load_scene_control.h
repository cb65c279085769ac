#pragma once

#include <string>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class AdPanelControl;
class GameObject;
class Text;

// A scene change that earns an advertisement. With a promotion panel (adPanelCtrl) LoadScene removes the banner,
// covers the screen with the loading panel and asks the ad service for an interstitial; the ad service calls
// LoadSceneAfterAdMobAd when the ad has closed (or 5 s later when none came), which swaps the loading panel for
// the promotion panel, and the panel's close control calls LoadSceneAfterAd, which loads the remembered scene
// delayTime later. Without a promotion panel LoadScene just loads delayTime later. All waits are scaled time.
class LoadSceneControl : public Component {
public:
    static void describe(TypeInfo<LoadSceneControl>& t);

    // Configured, all optional. A loading panel also puts the banner up when the component starts.
    Ref<GameObject> loadPanel;
    Ref<AdPanelControl> adPanelCtrl;
    float delayTime = 0.0f;
    Ref<Text> OPTxt;

    // State: the scene to load after the promotion panel; the count OPTxt shows.
    std::string toBeloadScene;
    int txtC = 0;

    void Start() override;

    void LoadScene(std::string str);
    void LoadSceneAfterAdMobAd();
    void LoadSceneAfterAd();
    // No touches on this object; delayTime later loads str, makes its canvas group opaque and deactivates it.
    void LoadSceneWithAds(std::string str);
    // Shows the loading panel and asks the ad service for an interstitial.
    void CallIntilAd();
    void ShowLoadPanel();
    void HideLoadPanel();
    // txtC + 1, shown on OPTxt as "Ad Opened:<txtC>".
    void AdOPened();

private:
    Routine LoadAfterDelay(std::string scene);
    Routine LoadWithAds(std::string scene);
};

} // namespace sudsy
