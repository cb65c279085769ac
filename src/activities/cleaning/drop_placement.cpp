/*
 * Shared steps from which the concrete drag-and-drop components build their own sequences.
 * PrepareItems writes the item names and must run before a drag, because TakeItem reads the group
 * into curDragID and the item index into CurEndID from them. The group then chooses the target in
 * MatchingTarget, while the index chooses the counterpart in ShowCounterpart. An item named
 * "DragObjects-1-3" therefore belongs on the target named "1" and reveals DragEndObjects[3].
 * Missing optional parts are logged and passed over, while required entries are fetched with a
 * check that throws.
 */
#include "activities/cleaning/drop_placement.h"

#include "activities/cleaning/cleaning_support.h"
#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "platform/anim/particle_system.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

#include "activities/cleaning/drag_and_drop_manager.h"
#include "activities/cleaning/dustbin_cleanup.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {
namespace {

constexpr float kDropReach = 3.0f;
constexpr float kDropHintTime = 1.0f;
constexpr float kDropSlideTime = 1.0f;
const Color kFridgeTint{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

// The methods are registered through pointers to the virtual functions of this class, so a call by
// name reaches the override in the derived component.
template <class T> void DropPlacement::DescribeCommon(TypeInfo<T>& t) {
    t.field("DragObjects", &DropPlacement::DragObjects)
        .field("DragHit", &DropPlacement::DragHit)
        .field("DragEndObjects", &DropPlacement::DragEndObjects)
        .field("dustbinMovePoses", &DropPlacement::dustbinMovePoses)
        .field("HandArrow", &DropPlacement::HandArrow)
        .field("dragPopup", &DropPlacement::dragPopup)
        .field("OuterParent", &DropPlacement::OuterParent)
        .field("InnerParent", &DropPlacement::InnerParent)
        .field("dragCountText", &DropPlacement::dragCountText)
        .field("LevelName", &DropPlacement::LevelName)
        .field("ItemSeparator", &DropPlacement::ItemSeparator)
        .field("StarParticle", &DropPlacement::StarParticle)
        .field("DragOnStart", &DropPlacement::DragOnStart, true)
        .field("EndObjectVisible", &DropPlacement::EndObjectVisible, true)
        .field("hideEndObjects", &DropPlacement::hideEndObjects, true)
        .field("TutorialMode", &DropPlacement::TutorialMode, true)
        .field("CustomEndMode", &DropPlacement::CustomEndMode)
        .field("isStartMove", &DropPlacement::isStartMove)
        .field("isEndMove", &DropPlacement::isEndMove)
        .field("isLastHide", &DropPlacement::isLastHide)
        .field("isFreezeMode", &DropPlacement::isFreezeMode)
        .field("isFreeze", &DropPlacement::isFreeze)
        .field("handStartObj", &DropPlacement::handStartObj)
        .field("onCompleteDrag", &DropPlacement::onCompleteDrag)
        .method("InitDragFunction", &DropPlacement::InitDragFunction)
        .method("beginDragItems", &DropPlacement::beginDragItems)
        .method("onDragItems", &DropPlacement::onDragItems)
        .method("EndDragItems", &DropPlacement::EndDragItems)
        .method("startSetup", &DropPlacement::startSetup)
        .method("ErrorThrow", &DropPlacement::ErrorThrow);
}

// The template body is visible in this source file only, so each component that uses it needs a
// line here; a new one without it would fail to link.
template void DropPlacement::DescribeCommon(TypeInfo<DragAndDropManager>&);
template void DropPlacement::DescribeCommon(TypeInfo<DustbinCleanup>&);

// Despite its name it writes an information line and returns. Callers have to leave or carry on by
// themselves afterwards.
void DropPlacement::ErrorThrow(std::string str) {
    Log::Info(str);
}

void DropPlacement::PrepareItems() {
    cleaning::PrepareItems(DragObjects, DragEndObjects, hideEndObjects);
    // The count of -1 takes every ItemSeparator entry, however many targets there are;
    // WarnUnreachable then compares the resulting groups with DragHit, so it has to run after the
    // naming.
    cleaning::NameGroups(DragObjects, DragHit, cleaning::GroupSizes(ItemSeparator, -1, TypeName()), TypeName());
    WarnUnreachable();
}

void DropPlacement::WarnUnreachable() {
    // An item whose group has no target can never be placed, and the activity would never finish.
    for (std::size_t i = 0; i < DragObjects.size(); ++i) {
        int group = 0;
        int index = 0;
        // With sizes 2 and 3 but a single target, items 2, 3 and 4 belong to group 1 and are each
        // reported. This only logs; set-up continues.
        if (DragObjects[i] && cleaning::ReadGroupName(DragObjects[i]->Name(), group, index) &&
            static_cast<std::size_t>(group) >= DragHit.size()) {
            Log::Error(std::string(TypeName()) + ": DragObjects[" + std::to_string(i) + "] belongs to target " +
                       std::to_string(group) + ", but DragHit has " + std::to_string(DragHit.size()) +
                       " entries: it can never be placed");
        }
    }
}

void DropPlacement::EnableItems() {
    // The one place in this class that lifts a freeze, so after CountFreeze has stopped the
    // dragging, a call that leads here starts it again.
    isFreeze = false;
    for (auto& item : DragObjects) {
        ExtensionMethods::EnableDrag(item.get(), true);
    }
}

void DropPlacement::ShowHand(GameObject* to) {
    if (!TutorialMode) {
        return;
    }
    if (!HandArrow) {
        ErrorThrow("Hand Pointer Missing");
    } else {
        ExtensionMethods::arrowhandAnim(HandArrow.get(),
                                        cleaning::At(DragObjects, handStartObj, TypeName(), "DragObjects").get(), to,
                                        kDropHintTime);
    }
    // The pop-up belongs to the tutorial but not to the hand, so it appears even when HandArrow is
    // missing.
    cleaning::Show(dragPopup.get(), true);
}

bool DropPlacement::TakeItem(GameObject* obj) {
    if (TutorialMode && HandArrow) {
        ExtensionMethods::HideHand(HandArrow.get());
    }
    if (DragObjects.empty() || !obj) {
        ErrorThrow("Drag Object Not Set");
        return false;
    }
    // A name that was not written by NameGroups is refused here. curObj is assigned only after
    // this test, so a refused object does not become the current item.
    if (!cleaning::ReadGroupName(obj->Name(), curDragID, CurEndID)) {
        ErrorThrow("Drag Object Not Set");
        return false;
    }
    curObj = obj;
    Pos = MissedDrop::DragStart(obj);
    return true;
}

int DropPlacement::MatchingTarget() const {
    for (std::size_t k = 0; k < DragHit.size(); ++k) {
        GameObject* target = DragHit[k].get();
        // The order of the tests matters: std::stoi throws on a name that does not begin with a
        // number, so NameCheck has to stay in front of it. A distance of exactly 3.0 is a miss,
        // and a near target of another group is passed over in favour of a later match.
        if (target && ExtensionMethods::getDistance(curObj.get(), target) < kDropReach &&
            ExtensionMethods::NameCheck(target) && std::stoi(target->Name()) == curDragID) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void DropPlacement::CountFreeze() {
    if (!isFreezeMode) {
        return;
    }
    // With freezeCount at its initial 1, each counted drop freezes the dragging. With 3, the third
    // does, and the count starts again from 0.
    if (++curFreezeCount >= freezeCount) {
        isFreeze = true;
        curFreezeCount = 0;
    }
}

GameObject* DropPlacement::ShowCounterpart() {
    // A DragEndObjects list that is too short gives an empty reference instead of an exception, so
    // a missing counterpart does not undo a correct drop.
    GameObject* counterpart = cleaning::Optional(DragEndObjects, CurEndID).get();
    if (!counterpart) {
        ErrorThrow("Drag End Item Not Set");
        return nullptr;
    }
    counterpart->SetActive(true);
    if (CustomEndMode && LevelName == "Fridge") {
        ExtensionMethods::SetColor(counterpart, kFridgeTint);
    }
    return counterpart;
}

void DropPlacement::PlayStar(GameObject* at) {
    if (!StarParticle) {
        ErrorThrow("Star Particle Not Set");
        return;
    }
    // The effect is moved before it is played, so that it starts at the drop and not where it was
    // last used.
    ExtensionMethods::SetPosition(&StarParticle->GetGameObject(), at);
    StarParticle->Play();
}

void DropPlacement::SlideFirstTarget(int from, int to, const char* onComplete) {
    // All three lookups come before the move, so a missing target or pose throws with nothing yet
    // in motion. Sliding in uses poses 0 to 1 and sliding out 1 to 0, hence dustbinMovePoses needs
    // two entries for either.
    GameObject* target = cleaning::At(DragHit, 0, TypeName(), "DragHit").get();
    GameObject* start = cleaning::At(dustbinMovePoses, from, TypeName(), "dustbinMovePoses").get();
    GameObject* end = cleaning::At(dustbinMovePoses, to, TypeName(), "dustbinMovePoses").get();
    if (onComplete) {
        ExtensionMethods::moveTo(target, start, end, kDropSlideTime, &GetGameObject(), onComplete);
    } else {
        ExtensionMethods::moveTo(target, start, end, kDropSlideTime);
    }
}

bool DropPlacement::AllPlaced() const {
    // Without the test for an empty list, 0 >= 0 would report an activity with no items as
    // complete.
    return !DragObjects.empty() && CompletedItems >= static_cast<int>(DragObjects.size());
}

} // namespace sudsy
