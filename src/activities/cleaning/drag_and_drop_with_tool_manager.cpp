/*
 * Lets one dragged tool carry items, one at a time, to a single container. InitDragFunction shows
 * the tool and targets and enables dragging; after that beginDragTool, onDragTool and EndDragTool
 * follow each drag. isCatched and curSpr hold the load between pick-up and delivery, and they
 * outlast a release in the wrong place. CompletedItems is both the delivery count and the index of
 * the next slot to fill, so the slots fill in list order whatever item is brought. EndTest closes
 * the activity when the count reaches the number of slots.
 */
#include "activities/cleaning/drag_and_drop_with_tool_manager.h"

#include "activities/cleaning/cleaning_support.h"
#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/anim/particle_system.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

constexpr const char* kManagerName = "DragAndDropWithToolManager";
constexpr float kItemPickUpReach = 0.5f;
// Measured from hitObjOnTool to the container, not from the tool itself.
constexpr float kDeliverReach = 2.0f;
constexpr float kItemHintTime = 1.0f;
constexpr float kPopTime = 0.7f;
constexpr float kContainerOut = 0.5f;
constexpr float kCarriedRatio = 130.0f;

} // namespace

void DragAndDropWithToolManager::describe(TypeInfo<DragAndDropWithToolManager>& t) {
    // The fields given a third argument of true are the ones that the class also initialises to
    // true; keep the two in step.
    t.field("countTxt", &DragAndDropWithToolManager::countTxt)
        .field("DragObjects", &DragAndDropWithToolManager::DragObjects)
        .field("DragHit", &DragAndDropWithToolManager::DragHit)
        .field("DragEndObjects", &DragAndDropWithToolManager::DragEndObjects)
        .field("DragTool", &DragAndDropWithToolManager::DragTool)
        .field("HandArrow", &DragAndDropWithToolManager::HandArrow)
        .field("hitObjOnTool", &DragAndDropWithToolManager::hitObjOnTool)
        .field("ToolHit", &DragAndDropWithToolManager::ToolHit)
        .field("ItemSeparator", &DragAndDropWithToolManager::ItemSeparator)
        .field("StarParticle", &DragAndDropWithToolManager::StarParticle)
        .field("DragOnStart", &DragAndDropWithToolManager::DragOnStart, true)
        .field("hideEndObjects", &DragAndDropWithToolManager::hideEndObjects, true)
        .field("TutorialMode", &DragAndDropWithToolManager::TutorialMode, true)
        .field("TotalDragItems", &DragAndDropWithToolManager::TotalDragItems)
        .field("onCompleteDrag", &DragAndDropWithToolManager::onCompleteDrag)
        .method("InitDragFunction", &DragAndDropWithToolManager::InitDragFunction)
        .method("beginDragTool", &DragAndDropWithToolManager::beginDragTool)
        .method("onDragTool", &DragAndDropWithToolManager::onDragTool)
        .method("EndDragTool", &DragAndDropWithToolManager::EndDragTool)
        .method("ErrorThrow", &DragAndDropWithToolManager::ErrorThrow);
}

void DragAndDropWithToolManager::ErrorThrow(std::string str) {
    Log::Info(str);
}

// Deliveries go to the first target whatever group an item belongs to. An empty DragHit throws
// here, which also affects a release that carries nothing, since EndDragTool asks for the
// container first.
GameObject* DragAndDropWithToolManager::Container() {
    return cleaning::At(DragHit, 0, kManagerName, "DragHit").get();
}

void DragAndDropWithToolManager::Start() {
    if (GameObject* panel = GameObject::Find("SettingPanel")) {
        settingMngr = panel->GetComponent<SettingsManager>();
    }
    // Has to precede InitDragFunction, because it turns the item drags off and InitDragFunction
    // turns them on.
    cleaning::PrepareItems(DragObjects, DragEndObjects, hideEndObjects);
    // Passing the number of targets as the count means ItemSeparator needs at least one entry per
    // target. A shorter list throws, and InitDragFunction is then not reached from here.
    cleaning::NameGroups(DragObjects, DragHit,
                         cleaning::GroupSizes(ItemSeparator, static_cast<long>(DragHit.size()), kManagerName),
                         kManagerName);
    // Fewer items than slots: the last slot could never be filled and the activity would never end.
    if (DragObjects.size() < DragEndObjects.size()) {
        Log::Error(std::string(kManagerName) + ": " + std::to_string(DragObjects.size()) +
                   " DragObjects can never fill " + std::to_string(DragEndObjects.size()) + " DragEndObjects");
    }
    if (DragOnStart) {
        InitDragFunction();
    }
}

void DragAndDropWithToolManager::InitDragFunction() {
    if (GameObject* tool = DragTool.get()) {
        tool->SetActive(true);
        ExtensionMethods::EnableDrag(tool, true);
    }
    for (auto& target : DragHit) {
        if (target) {
            target->SetActive(true);
            ExtensionMethods::popUp(target.get(), 0.0f, 1.0f, kPopTime);
        }
    }
    for (auto& item : DragObjects) {
        ExtensionMethods::EnableDrag(item.get(), true);
    }
    // Counted once: a second start must not raise the total the counter shows.
    if (!m_begun) {
        // Adds to whatever value was configured: with 0 configured and five items the counter
        // shows "1/5" after the first delivery. The total is for display and does not decide when
        // the activity ends.
        TotalDragItems += static_cast<int>(DragObjects.size());
        m_begun = true;
    }
    if (TutorialMode) {
        if (HandArrow && !DragObjects.empty()) {
            ExtensionMethods::arrowhandAnim(HandArrow.get(), DragTool.get(), DragObjects.front().get(), kItemHintTime);
        } else {
            ErrorThrow("Hand Pointer Missing");
        }
    }
}

void DragAndDropWithToolManager::beginDragTool(GameObject* obj) {
    if (!obj || m_finished) {
        return;
    }
    if (TutorialMode && HandArrow) {
        ExtensionMethods::HideHand(HandArrow.get());
    }
    curObj = obj;
    // Taken at the start of each drag, and the place the tool returns to on release, with or
    // without a delivery.
    Pos = obj->GetTransform().Position();
}

void DragAndDropWithToolManager::onDragTool() {
    if (!curObj || m_finished) {
        return;
    }
    ExtensionMethods::getMousePosition(curObj.get());
    // A loaded tool goes on following the pointer but looks for no further item, so it holds one
    // at a time.
    if (isCatched) {
        return;
    }
    // ToolHit, when set, is the point that has to touch an item; otherwise the tool's own position
    // is used.
    GameObject* hit = ToolHit ? ToolHit.get() : curObj.get();
    for (auto& entry : DragObjects) {
        GameObject* item = entry.get();
        // Items already picked up were hidden, so the active test keeps them from being taken
        // twice. The first item in list order within reach wins, even if a later one is nearer,
        // and a distance of exactly 0.5 is too far.
        if (!item || !item->ActiveInHierarchy() || ExtensionMethods::getDistance(hit, item) >= kItemPickUpReach) {
            continue;
        }
        isCatched = true;
        // isFirst is not reset in this class, so the hint from item to container starts once, on
        // the first pick-up.
        if (!isFirst) {
            isFirst = true;
            ExtensionMethods::arrowhandAnim(HandArrow.get(), item, Container(), kItemHintTime);
        }
        // The picture is kept in curSpr because the item is hidden from here on; EndDragTool puts
        // the same picture into the slot.
        curSpr = ExtensionMethods::GetSprite(item);
        item->SetActive(false);
        ExtensionMethods::SetSprite(hitObjOnTool.get(), curSpr, kCarriedRatio, true);
        if (SettingsManager* sounds = settingMngr.get()) {
            sounds->DropSnd();
        }
        return;
    }
}

void DragAndDropWithToolManager::EndDragTool() {
    if (!curObj || m_finished) {
        return;
    }
    GameObject* container = Container();
    // Both parts must hold: an empty tool near the container delivers nothing, and a loaded one
    // let go too far away keeps isCatched, so its item is still aboard on the next drag.
    if (isCatched && ExtensionMethods::getDistance(hitObjOnTool.get(), container) < kDeliverReach) {
        ExtensionMethods::HideHand(HandArrow.get());
        isCatched = false;
        curObj->GetTransform().SetPosition(Pos);
        cleaning::Show(hitObjOnTool.get(), false);
        // Read before the count goes up, so the first delivery fills slot 0 and the third fills
        // slot 2.
        GameObject* slot = cleaning::At(DragEndObjects, CompletedItems, kManagerName, "DragEndObjects").get();
        ExtensionMethods::SetSprite(slot, curSpr, 100.0f, true);
        if (SettingsManager* sounds = settingMngr.get()) {
            sounds->RevealSnd();
        }
        if (StarParticle) {
            ExtensionMethods::SetPosition(&StarParticle->GetGameObject(), container);
            StarParticle->Play();
        }
        ++CompletedItems;
        if (Text* count = countTxt.get()) {
            count->text = std::to_string(CompletedItems) + "/" + std::to_string(TotalDragItems);
        }
        EndTest();
    } else {
        curObj->GetTransform().SetPosition(Pos);
    }
    if (CompletedItems >= static_cast<int>(DragEndObjects.size())) {
        ExtensionMethods::popUp(container, 1.0f, 0.0f, kContainerOut);
    }
}

void DragAndDropWithToolManager::EndTest() {
    // The slots decide the end, not the items: with five slots and six items the activity finishes
    // on the fifth delivery, and the sixth item is not needed.
    if (m_finished || CompletedItems < static_cast<int>(DragEndObjects.size())) {
        return;
    }
    // From here the drag handlers return at once, and setting it before the event keeps a listener
    // from causing a second finish.
    m_finished = true;
    ErrorThrow("DRAG AND DROP FINISHED");
    if (GameObject* tool = DragTool.get()) {
        ExtensionMethods::EnableDrag(tool, false);
        tool->SetActive(false);
    }
    for (auto& target : DragHit) {
        ExtensionMethods::popUp(target.get(), 1.0f, 0.0f, kPopTime);
    }
    if (onCompleteDrag.listenerCount() > 0) {
        onCompleteDrag.Invoke();
    }
}

} // namespace sudsy
