#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "race/selection/screen_kit.h"

namespace sudsy {

class AudioSource;
class GameObject;
class LoadSceneControl;
class ScrollRect;
class Sprite;
class Text;

// The selection screen: a page of bikes, then a page of tracks; choosing a track loads "Level1" through the
// transition. Locked bikes and tracks are bought with coins from the total (the coins and the unlock in one store
// write); the not-enough-coins notice shows when the total is short. Entering the screen restores three lives and
// clears the race coins and the checkpoint. Bike and track buttons are named by their index.
class Selection : public Component {
public:
    static void describe(TypeInfo<Selection>& t);

    // Configured.
    Ref<GameObject> carPanel;
    Ref<GameObject> MapPanel;
    Ref<ScrollRect> CarScroller;
    Ref<ScrollRect> LevelScroller;
    std::vector<Ref<GameObject>> LevelButtons;
    Ref<Text> TotalCoins;
    std::vector<Ref<GameObject>> locks;
    Ref<LoadSceneControl> loadCtrl;
    Ref<GameObject> Left;
    Ref<GameObject> Right;
    Ref<GameObject> StartPoint;
    Ref<GameObject> EndPoint;
    Ref<GameObject> ExitPanel;
    std::shared_ptr<Sprite> soundOn;
    std::shared_ptr<Sprite> SoundOff;
    Ref<GameObject> EnoughCoins;
    Ref<AudioSource> unlockSound;

    // State.
    Ref<GameObject> lastTrackButton;
    bool isSoundOff = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CarSelection();
    void MapSelection();
    void MapSelection1();
    void Level1();
    void Unlock(int Coins);
    void Sound();
    void SrollRight();
    void SrollLeft();
    void menu();
    void menu1();
    void MoreGame();
    void GameExit();

private:
    void SetScroll(float position);

    ScreenSound m_sound;
};

} // namespace sudsy
