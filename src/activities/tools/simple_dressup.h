#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class ParticleSystem;
class SettingsManager;
class Sprite;

// A one-part dress-up: a panel of props (optionally sliding in), a floating copy that follows the finger, and the
// part taking the dropped prop's sprite with a fill reveal over its under-layer or a pop. The choice can be saved
// under "DecorParts" + levelMode and restored; the done button shrinks the panel away and fires OnComplete.
// A stored choice that is not one of the props gives the part prop 0, with a log line.
class SimpleDressup : public Component {
public:
    static void describe(TypeInfo<SimpleDressup>& t);

    static constexpr float kRevealTime = 1.0f;
    static constexpr float kPopTime = 0.7f;
    static constexpr float kSlideTime = 1.0f;
    static constexpr int kSpringEase = 22;

    Ref<GameObject> part;
    Ref<GameObject> partDummy;
    std::vector<Ref<GameObject>> panelProps;
    std::vector<std::shared_ptr<Sprite>> partSprs;
    std::vector<std::shared_ptr<Sprite>> dragSprs;
    std::vector<std::shared_ptr<Sprite>> partTotalSprs;
    Ref<GameObject> runObj;
    Ref<GameObject> endAnimObj;
    Ref<GameObject> extra;
    Ref<ParticleSystem> rewP;
    float hitValue = 0.0f;
    std::string levelMode;
    bool isDefaultStart = false;
    bool isFirstMove = false;
    bool isSpriteGetMode = false;
    bool isSpriteSetMode = false;
    bool isPopMode = false;
    bool isSprChangeMode = false;
    bool isLastHide = false;
    std::vector<Ref<GameObject>> movePoses;
    Ref<GameObject> doneBtn;
    Ref<GameObject> hand;
    Ref<GameObject> nextBtn;
    Ref<GameObject> moreBtn;
    Ref<GameObject> hAd;
    Event OnComplete;

    // State, readable for inspection.
    int curId = 0;
    int styleId = 1;
    bool isFirst = false;

    void Start() override;

    void StartPanel();
    void StartHand();
    void BeginDrag(GameObject* obj);
    void Drag();
    void EndDrag();
    void FillUpdate(float v);
    void HideDummy();
    void FromDone();
    void DoLevelEnd();
    void DoInvoke();
    void LevelEnd();
    void SetPanelPropsSpr();

    std::string ChoiceKey() const { return "DecorParts" + levelMode; }

private:
    // The stored prop, or 0 (logged) when it is not one of partSprs.
    int StoredChoice() const;
    SettingsManager* Sounds() const;

    Ref<GameObject> curObj;
    std::shared_ptr<Sprite> curSpr;
    Ref<SettingsManager> m_sounds;
};

} // namespace sudsy
