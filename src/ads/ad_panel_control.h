#pragma once

#include <memory>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class AdsXMLLoader;
class GameObject;
class Image;
class LoadSceneControl;
class Sprite;

// The promotion panel the scene transition opens after the interstitial: a loading look (loadBG, loadTxt) until
// the promoted game's picture arrives, then the picture on its background (adBG). Tapping the picture opens the
// game's link; the close control goes on to the next scene through the transition.
class AdPanelControl : public Component {
public:
    static void describe(TypeInfo<AdPanelControl>& t);

    Ref<AdsXMLLoader> adXmlLdr;
    Ref<LoadSceneControl> loadCtrl;
    Ref<GameObject> loadBG;
    Ref<GameObject> loadTxt;
    Ref<GameObject> adBG;
    Ref<Image> gameImg;

    // gameImg shows the picture, then ShowAdBG.
    void LoadGameSpr(std::shared_ptr<Sprite> spr);
    // The loading objects go, the promotion background comes.
    void ShowAdBG();
    // Opens the first game's link, if the feed has one.
    void ShowAdGame();
    // The transition loads its scene after its delay.
    void CloseAndLoadScene();
};

} // namespace sudsy
