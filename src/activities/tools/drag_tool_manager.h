#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class ParticleSystem;
class SettingsManager;
class Sprite;
class Text;

// A carrying station: the tool picks an item up by touching it (its hit point then shows the item) and delivers
// it to dropPos, where the next slot of endItems receives it; in individual mode to whichever free slot it is let
// go over. The counter shows deliveries against the number of items; the station completes at the last slot.
// Needs toolObj, toolHitObj, rewP and an item; outside individual mode as many slots as deliveries.
class DragToolManager : public Component {
public:
    static void describe(TypeInfo<DragToolManager>& t);

    bool isDefaultStart = false;
    bool isFirstMove = false;
    bool isLastMove = false;
    bool isLastHide = false;
    bool isIndividualEndHitMode = false;
    float pickHitValue = 0.0f;
    float dropHitHitValue = 0.0f;
    Ref<GameObject> toolObj;
    Ref<GameObject> toolHitObj;
    std::vector<Ref<GameObject>> items;
    std::vector<Ref<GameObject>> endItems;
    Ref<GameObject> dropPos;
    Ref<GameObject> moveObj;
    std::vector<Ref<GameObject>> movePoses;
    Ref<Text> countTxt;
    Ref<ParticleSystem> rewP;
    Ref<GameObject> hand;
    Ref<GameObject> nextBtn;
    Ref<GameObject> moreBtn;
    Ref<GameObject> hAd;
    Event OnComplete;
    // An item is being carried; the first pick-up has happened.
    bool isCatched = false;
    bool isFirst = false;

    // State.
    int curStep = 0;
    int totalCount = 0;

    void Start() override;

    void StartDragTool();
    void ToolBeginDrag();
    void ToolDrag();
    void ToolEndDrag();
    void DoInvoke();
    void LevelFinished1();
    void DishCooked();

private:
    void UpdateCounter();
    void Deliver(GameObject& slot);
    GameObject& Tool();
    GameObject& HitPoint();

    glm::vec3 toolstartPos{0.0f};
    glm::vec3 pos{0.0f};
    std::shared_ptr<Sprite> curSpr;
    std::vector<bool> isPlaced;
    Ref<SettingsManager> settingsMngr;
};

} // namespace sudsy
