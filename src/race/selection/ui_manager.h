#pragma once

#include <memory>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "race/selection/screen_kit.h"
#include "race/selection/upgrade_levels.h"

namespace sudsy {

class GameObject;
class LoadSceneControl;
class Scrollbar;
class ScrollRect;
class Sprite;
class Text;

// The upgrade screen: plus and minus for the bike's speed, rotation and brake, each stepping its stored value
// within its levels and showing the result. The upgrades start from the lowest levels each time the screen starts;
// the bike reads them when it wakes.
class UIManager : public Component {
public:
    static void describe(TypeInfo<UIManager>& t);

    // Configured.
    Ref<Scrollbar> newScrollBar;
    Ref<GameObject> StartPoint;
    Ref<GameObject> EndPoint;
    Ref<GameObject> ExitPanel;
    std::shared_ptr<Sprite> soundOn;
    std::shared_ptr<Sprite> SoundOff;
    Ref<Text> CurrentValue1;
    Ref<Text> CurrentValue2;
    Ref<Text> CurrentValue3;
    // Not used by any operation.
    Ref<LoadSceneControl> loadCtrl;
    Ref<ScrollRect> myScrollRect;
    Ref<GameObject> Left;
    Ref<GameObject> Right;
    Ref<GameObject> coin1;
    Ref<GameObject> coin2;
    Ref<GameObject> coin3;

    // State.
    bool isSoundOff = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void plus1();
    void Minus();
    void plus2();
    void Minus2();
    void plus3();
    void Minus3();
    void Sound();
    void Selection();
    void GotoSelection();
    void setScroll();
    void RateUs();
    void MoreGame();
    void GameExit();

private:
    Routine scrollValue();
    void Step(const UpgradeLevels& levels, int direction, const Ref<Text>& label);
    void ScrollToEnd();

    ScreenSound m_sound;
};

} // namespace sudsy
