/*
 * Runs a game in which items are dragged into bins. Start gathers the parts from the children,
 * then one drag passes through beginDragItems, onDragItems and EndDragItems: the item is taken and
 * its home noted, it follows the pointer while the lid turns, and it is accepted or refused.
 * Either way it returns to its old parent and sibling index, an accepted one being inactive by
 * then. The calls share curObj, so moving and ending do nothing until an item has been taken.
 * EndTest lets the ending run once.
 */
#include "activities/cleaning/dustbin_cleanup.h"

#include <stdexcept>

#include "activities/cleaning/cleaning_support.h"
#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "core/settings_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

constexpr float kLidReach = 3.0f;
constexpr float kLidOpen = 40.0f;
constexpr float kLidTime = 1.0f;

// Looks at direct children only and returns the first match, or null when there is none; parent
// itself must not be null.
GameObject* ChildNamed(GameObject* parent, const char* name) {
    for (Transform* child : parent->GetTransform().Children()) {
        if (child->GetGameObject().Name() == name) {
            return &child->GetGameObject();
        }
    }
    return nullptr;
}

} // namespace

// Static, so all bins share it: it holds the latest counterpart shown, and an accepted item
// without a counterpart leaves it unchanged.
Ref<GameObject> DustbinCleanup::curEndObj;

void DustbinCleanup::describe(TypeInfo<DustbinCleanup>& t) {
    DescribeCommon(t);
    t.field("DragObjectParent", &DustbinCleanup::DragObjectParent)
        .field("DragEndObjectParent", &DustbinCleanup::DragEndObjectParent)
        .field("CanLidAnimMode", &DustbinCleanup::CanLidAnimMode)
        .field("ReverseOpen", &DustbinCleanup::ReverseOpen)
        .field("isSelfOff", &DustbinCleanup::isSelfOff)
        .method("selfOFF", &DustbinCleanup::selfOFF);
}

void DustbinCleanup::Start() {
    Gather();
    startSetup();
}

// Must run before startSetup, because InitDragFunction reads both DragHit and DragObjects. A
// parent that is not set leaves its list as it was, while DragHit is rebuilt from nothing so that
// a second run adds no duplicates.
void DustbinCleanup::Gather() {
    if (DragObjectParent) {
        DragObjects = cleaning::Children(DragObjectParent.get());
    }
    if (DragEndObjectParent) {
        DragEndObjects = cleaning::Children(DragEndObjectParent.get());
    }
    DragHit.clear();
    for (Transform* child : GetGameObject().GetTransform().Children()) {
        if (child->GetGameObject().Name() == "Dustbin") {
            DragHit.emplace_back(&child->GetGameObject());
        }
    }
    // The order matters: index 0 is the outer place and index 1 the inner one, and the slides pass
    // 0, 1 at the start and 1, 0 at the end.
    dustbinMovePoses = {ChildNamed(&GetGameObject(), "DustBinOutPos"), ChildNamed(&GetGameObject(), "DustBinInPos")};
    DustbinLid = DragHit.empty() ? nullptr : ChildNamed(DragHit.front().get(), "Lid");
    if (ItemSeparator.empty()) {
        // With five items and no separator given, this becomes the single entry "5".
        ItemSeparator = {std::to_string(DragObjects.size())};
    }
}

void DustbinCleanup::startSetup() {
    PrepareItems();
    if (DragOnStart) {
        InitDragFunction();
    }
}

void DustbinCleanup::InitDragFunction() {
    EnableItems();
    if (Text* count = dragCountText.get()) {
        count->text = std::to_string(CompletedItems) + " / " + std::to_string(DragObjects.size());
    }
    ShowHand(cleaning::At(DragHit, 0, TypeName(), "DragHit").get());
    if (isStartMove) {
        SlideFirstTarget(0, 1, nullptr);
    }
}

void DustbinCleanup::beginDragItems(GameObject* obj) {
    if (isFreeze) {
        return;
    }
    if (!OuterParent) {
        throw std::invalid_argument("DustbinCleanup.OuterParent is not set: the item has nowhere to be dragged");
    }
    if (!TakeItem(obj)) {
        return;
    }
    // The home is read before SetParent, since afterwards Parent() would give OuterParent. A null
    // tempParent stands for an item that had no parent and is restored as such.
    Transform* parent = obj->GetTransform().Parent();
    tempParent = parent ? &parent->GetGameObject() : nullptr;
    tempIndx = obj->GetTransform().SiblingIndex();
    obj->GetTransform().SetParent(&OuterParent->GetTransform(), true);
}

void DustbinCleanup::TurnLid(float z) {
    if (CanLidAnimMode && DustbinLid) {
        ExtensionMethods::RotateToZ(DustbinLid.get(), DustbinLid.get(), z, kLidTime);
    }
}

void DustbinCleanup::onDragItems() {
    if (isFreeze || DragObjects.empty() || !curObj) {
        return;
    }
    ExtensionMethods::getMousePosition(curObj.get());
    GameObject* bin = DragHit.empty() ? nullptr : DragHit.front().get();
    const bool near = bin && ExtensionMethods::getDistance(curObj.get(), bin) < kLidReach;
    // At distance 2.9 the lid turns to -40, or to 40 with ReverseOpen; at exactly 3.0 it turns
    // back to 0.
    TurnLid(near ? (ReverseOpen ? kLidOpen : -kLidOpen) : 0.0f);
}

void DustbinCleanup::EndDragItems() {
    if (isFreeze || !curObj) {
        return;
    }
    GameObject* item = curObj.get();
    // Let go anywhere, the lid closes; it would otherwise stay open after a refused item.
    TurnLid(0.0f);
    bool placed = false;
    if (DragHit.empty()) {
        ErrorThrow("Drag Hit Object Not Set");
    } else {
        // A negative result means refused. Without bins, placed also stays false, so the item
        // takes the same way home as a refused one.
        placed = MatchingTarget() >= 0;
        if (placed) {
            PlayStar(item);
            item->SetActive(false);
            CountFreeze();
            cleaning::Show(dragPopup.get(), false);
            if (GameObject* counterpart = ShowCounterpart()) {
                curEndObj = counterpart;
            }
            if (SettingsManager* sounds = SettingsManager::Instance.get()) {
                sounds->RevealSnd();
            }
            ++CompletedItems;
            if (Text* count = dragCountText.get()) {
                count->text = std::to_string(CompletedItems) + " / " + std::to_string(DragObjects.size());
            }
        }
        EndTest();
    }
    // A refused item glides back with the "try again" sound; a thrown one goes back unseen.
    if (placed) {
        ExtensionMethods::resetObjPos(item, Pos, false);
    } else {
        MissedDrop::GlideHome(item, Pos);
    }
    item->GetTransform().SetParent(tempParent ? &tempParent->GetTransform() : nullptr, true);
    item->GetTransform().SetSiblingIndex(tempIndx);
    curObj = nullptr;
}

// m_finished is set before the slide and the event, so a call made from a listener returns at
// once. Without listeners the method stops before dragging is disabled or the object hidden.
void DustbinCleanup::EndTest() {
    if (m_finished || !AllPlaced()) {
        return;
    }
    m_finished = true;
    ErrorThrow("DRAG AND DROP FINISHED");
    if (isEndMove) {
        // The name must match the one registered in describe.
        SlideFirstTarget(1, 0, "selfOFF");
    }
    if (onCompleteDrag.listenerCount() == 0) {
        return;
    }
    ExtensionMethods::EnableDrag(&GetGameObject(), false);
    if (isLastHide) {
        GetGameObject().SetActive(false);
    }
    onCompleteDrag.Invoke();
}

void DustbinCleanup::selfOFF() {
    if (isSelfOff) {
        GetGameObject().SetActive(false);
    }
}

} // namespace sudsy
