#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "activities/tools/slot_groups.h"
#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class ParticleSystem;
class Sprite;

// One component for several small placement games; which handlers the items' drag events are bound to picks the
// mode. In most modes the item itself stays and turns invisible while a proxy (runObj) with its picture follows the
// finger; a missed drop sends the proxy gliding back and the item shows again.
//   BeginDrag / Drag / EndDrag                  single: the item (named by its id) to endObjs[id]
//   BeginDragGroup / Drag / EndDragGroup        group: the item ("id-group") to any free slot of its group;
//                                               levelMode "Can" keeps the item and fills the slot with its picture
//   BeginDrag / Drag / EndDragModel             model: onto `model`, which shows endObjs[id]
//   BeginDrag / Drag / EndDragFeed              feeding: food curFoodId into `mouth`, one at a time
//   BeginDragObj / DragObj / EndDragModelObj    model object: the item itself is carried onto `model`
//   BeginDragRunObj / DragRunObj / EndDragDress dress
// OnComplete fires when every slot is filled, after each eaten food, and when a mode finishes by itself.
class SimpleDragManager : public Component, public SlotGroups {
public:
    static void describe(TypeInfo<SimpleDragManager>& t);

    // A dress item let go this far or farther from the model gets its own picture back.
    static constexpr float kDressReach = 4.0f;
    // Seconds a food takes to go down.
    static constexpr float kEatTime = 5.0f;

    Ref<GameObject> hand;
    Ref<GameObject> runObj;
    Ref<GameObject> dragObjsParent;
    Ref<GameObject> dragObjsEndparent;
    Ref<GameObject> trayL;
    Ref<GameObject> trayR;
    Ref<GameObject> model;
    Ref<GameObject> mouth;
    Ref<GameObject> animFood;
    Ref<ParticleSystem> rewP;
    float hitValue = 0.0f;
    std::string levelMode;
    bool isDefaultStart = false;
    std::vector<Ref<GameObject>> endObjs;
    // The slots of groups 0 to 9 (SlotGroups): slot i of group g is named i + "-" + g when the game starts.
    int curFoodId = 0;
    Event OnComplete;
    // Fired when the character takes a food, before it goes down (a mouth can start chewing).
    Event OnEat;

    // State.
    std::vector<Ref<GameObject>> dragObjs;
    std::array<std::vector<bool>, kGroups> isGroupObjPlaced;
    int curId = 0;
    int curGId = 0;
    int count = 0;
    bool isEating = false;
    // The last measured drop distance.
    float dist = 0.0f;

    void Start() override;

    void StartDrag();
    void BeginDrag(GameObject* obj);
    void Drag();
    void EndDrag();
    void BeginDragGroup(GameObject* obj);
    void EndDragGroup();
    void EndDragModel();
    void EndDragFeed();
    void BeginDragObj(GameObject* obj);
    void DragObj();
    void EndDragModelObj();
    void BeginDragRunObj(GameObject* obj);
    void DragRunObj();
    void EndDragDress();
    void EndLevelActivity();
    void FeedEndCheck();
    void DoInvoke();
    // The end of a missed proxy's glide: the proxy goes, the item shows again.
    void ProxyHome();

private:
    bool CanMode() const { return levelMode == "Can"; }
    // The proxy takes the item's place, picture, rotation and scale.
    void TakeItem(GameObject& obj, bool transparent, bool pictureOnProxy);
    void HideProxy();
    // The item was not placed: the proxy glides back onto it, then ProxyHome.
    void ReturnItem();
    void Succeeded(GameObject& at);
    void EndCount();
    float ProxyDistanceTo(GameObject* target);
    std::vector<Ref<GameObject>>& Group(int g);

    Ref<GameObject> curObj;
    std::shared_ptr<Sprite> curSpr;
    glm::vec3 startPos{0.0f};
    Ref<GameObject> m_returning;
};

} // namespace sudsy
