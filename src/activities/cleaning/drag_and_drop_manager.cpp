/*
 * Runs a drag-and-drop step in which each item has its own counterpart to reveal. Start sizes the
 * placed flags and schedules startSetup, which names the items and may open the dragging at once.
 * A drag then passes through beginDragItems, onDragItems and EndDragItems, tied together by
 * curObj, which is set when an item is taken and cleared on release. The release decides between a
 * correct drop and a glide home, and EndTest closes the step once.
 */
#include "activities/cleaning/drag_and_drop_manager.h"

#include <algorithm>

#include "activities/cleaning/cleaning_support.h"
#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

constexpr float kSetupDelay = 1.0f;

} // namespace

Ref<GameObject> DragAndDropManager::curEndObj;

void DragAndDropManager::describe(TypeInfo<DragAndDropManager>& t) {
    DescribeCommon(t);
    t.field("Isonebyone", &DragAndDropManager::Isonebyone);
}

void DragAndDropManager::Start() {
    // A flag per item: one by one asks whether the item before was placed, with or without counterparts.
    isPlaced.assign(std::max(DragEndObjects.size(), DragObjects.size()), false);
    // The method is requested by text, so this string has to stay equal to the name registered in
    // DescribeCommon.
    Invoke("startSetup", kSetupDelay);
}

void DragAndDropManager::startSetup() {
    // Must come before InitDragFunction: it switches the drags off and writes the names that
    // TakeItem reads, and InitDragFunction then switches the drags on.
    PrepareItems();
    if (DragOnStart) {
        InitDragFunction();
    }
}

void DragAndDropManager::InitDragFunction() {
    GetGameObject().SetActive(true);
    EnableItems();
    // The target is looked up before ShowHand tests TutorialMode, so handStartObj must be a valid
    // index of DragHit even with the tutorial off.
    ShowHand(cleaning::At(DragHit, handStartObj, TypeName(), "DragHit").get());
    if (isStartMove) {
        SlideFirstTarget(0, 1, nullptr);
    }
}

void DragAndDropManager::beginDragItems(GameObject* obj) {
    if (isFreeze || !TakeItem(obj)) {
        return;
    }
    if (OuterParent) {
        obj->GetTransform().SetParent(&OuterParent->GetTransform(), true);
    }
}

void DragAndDropManager::onDragItems() {
    if (!isFreeze && !DragObjects.empty() && curObj) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

void DragAndDropManager::EndDragItems() {
    if (isFreeze || !curObj) {
        return;
    }
    GameObject* item = curObj.get();
    bool placed = false;
    if (DragHit.empty()) {
        ErrorThrow("Drag Hit Object Not Set");
    } else if (MatchingTarget() < 0) {
        // CurEndID is the item's own index, not its group. With Isonebyone, item 2 is sent back
        // while isPlaced[1] is false; item 0 has no predecessor and may go at any time.
        EndTest();
    } else if (Isonebyone && CurEndID >= 1 && !cleaning::Optional(isPlaced, CurEndID - 1)) {
        // Not its turn yet: back to its place, nothing counted.
    } else {
        placed = true;
        item->SetActive(false);
        CountFreeze();
        cleaning::Show(dragPopup.get(), false);
        if (CurEndID >= 0 && static_cast<std::size_t>(CurEndID) < isPlaced.size()) {
            isPlaced[static_cast<std::size_t>(CurEndID)] = true;
        }
        if (EndObjectVisible) {
            if (GameObject* counterpart = ShowCounterpart()) {
                curEndObj = counterpart;
                // The star plays where the item was dropped. The item is already hidden but keeps
                // that position until the end of this method, so this has to happen before it is
                // moved back to Pos.
                PlayStar(item);
            }
        }
        ++CompletedItems;
        if (Text* count = dragCountText.get()) {
            count->text = std::to_string(CompletedItems) + "/" + std::to_string(DragObjects.size());
        }
        EndTest();
    }
    if (!DragObjects.empty()) {
        if (InnerParent) {
            item->GetTransform().SetParent(&InnerParent->GetTransform(), true);
        }
        if (placed) {
            // The item is hidden by now, so it can jump straight to its start; a missed item is
            // still visible and glides instead.
            item->GetTransform().SetPosition(Pos);
        } else {
            MissedDrop::GlideHome(item, Pos);
        }
    }
    curObj = nullptr;
}

void DragAndDropManager::EndTest() {
    if (m_finished || !AllPlaced()) {
        return;
    }
    // Set before the listeners run, so a listener that leads back here can't fire the event twice.
    m_finished = true;
    ErrorThrow("DRAG AND DROP FINISHED");
    // Without listeners the step still counts as finished, but its object keeps its drag and
    // visibility and the first target does not slide out.
    if (onCompleteDrag.listenerCount() == 0) {
        return;
    }
    ExtensionMethods::EnableDrag(&GetGameObject(), false);
    if (isLastHide) {
        GetGameObject().SetActive(false);
    }
    onCompleteDrag.Invoke();
    if (isEndMove) {
        SlideFirstTarget(1, 0, nullptr);
    }
}

} // namespace sudsy
