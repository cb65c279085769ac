#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

class ParticleSystem;
class Text;

// What DragAndDropManager and DustbinCleanup share: items grouped by target (ItemSeparator), dropped on the
// first target within 3.0 whose name is the item's group; a correct drop hides the item and shows its placed
// counterpart. Options: a freeze after freezeCount drops, a hand hint and pop-up in tutorial mode, the first
// target sliding in and out between dustbinMovePoses, the "Fridge" tint.
class DropPlacement : public Component {
public:
    std::vector<Ref<GameObject>> DragObjects;
    std::vector<Ref<GameObject>> DragHit;
    std::vector<Ref<GameObject>> DragEndObjects;
    std::vector<Ref<GameObject>> dustbinMovePoses;
    Ref<GameObject> HandArrow;
    Ref<GameObject> dragPopup;
    Ref<GameObject> OuterParent;
    Ref<GameObject> InnerParent;
    Ref<Text> dragCountText;
    std::string LevelName;
    std::vector<std::string> ItemSeparator;
    Ref<ParticleSystem> StarParticle;
    bool DragOnStart = true;
    bool EndObjectVisible = true;
    bool hideEndObjects = true;
    bool TutorialMode = true;
    bool CustomEndMode = false;
    bool isStartMove = false;
    bool isEndMove = false;
    bool isLastHide = false;
    bool isFreezeMode = false;
    bool isFreeze = false;
    int handStartObj = 0;
    Event onCompleteDrag;

    virtual void InitDragFunction() = 0;
    virtual void beginDragItems(GameObject* obj) = 0;
    virtual void onDragItems() = 0;
    virtual void EndDragItems() = 0;
    virtual void startSetup() = 0;
    void ErrorThrow(std::string str);

    // Run-time state, readable by tests.
    int CompletedItems = 0;
    int freezeCount = 1;
    int curFreezeCount = 0;

protected:
    template <class T> static void DescribeCommon(TypeInfo<T>& t);
    virtual const char* TypeName() const = 0;

    // Canvas groups on the items, their drags off, counterparts hidden, the group names.
    void PrepareItems();
    void EnableItems();
    void ShowHand(GameObject* to);
    // Remembers the item, its group, index and position; false (with a log line) when there is nothing to drag.
    bool TakeItem(GameObject* obj);
    // The index of the first target the item may drop on, or -1.
    int MatchingTarget() const;
    void CountFreeze();
    // Shows the counterpart of the current item (the "Fridge" tint with it); returns it, or nullptr (logged).
    GameObject* ShowCounterpart();
    void PlayStar(GameObject* at);
    void SlideFirstTarget(int from, int to, const char* onComplete);
    bool AllPlaced() const;
    void WarnUnreachable();

    Ref<GameObject> curObj;
    int curDragID = 0;
    int CurEndID = 0;
    glm::vec3 Pos{0.0f};
    bool m_finished = false;
};

} // namespace sudsy
