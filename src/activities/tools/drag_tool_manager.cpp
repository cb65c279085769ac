/*
 * Carries items one at a time from their places to the end slots. StartDragTool prepares the tool;
 * after that each drag runs ToolBeginDrag, ToolDrag and ToolEndDrag, and a hit goes to Deliver,
 * which fills the slot and finishes the station after the last one. The three drag steps share
 * isCatched, curSpr and pos: whether something is carried, how it looks, and where a missed drop
 * sends the tool.
 */
#include "activities/tools/drag_tool_manager.h"

#include <stdexcept>
#include <string>

#include "activities/tools/tool_kit.h"
#include "behaviours/finish_buttons.h"
#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/anim/particle_system.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

// Seconds a tool takes to glide back after a miss.
constexpr float kGlideHome = 0.3f;

} // namespace

void DragToolManager::describe(TypeInfo<DragToolManager>& t) {
    t.field("isDefaultStart", &DragToolManager::isDefaultStart)
        .field("isFirstMove", &DragToolManager::isFirstMove)
        .field("isLastMove", &DragToolManager::isLastMove)
        .field("isLastHide", &DragToolManager::isLastHide)
        .field("isIndividualEndHitMode", &DragToolManager::isIndividualEndHitMode)
        .field("pickHitValue", &DragToolManager::pickHitValue)
        .field("dropHitHitValue", &DragToolManager::dropHitHitValue)
        .field("toolObj", &DragToolManager::toolObj)
        .field("toolHitObj", &DragToolManager::toolHitObj)
        .field("items", &DragToolManager::items)
        .field("endItems", &DragToolManager::endItems)
        .field("dropPos", &DragToolManager::dropPos)
        .field("moveObj", &DragToolManager::moveObj)
        .field("movePoses", &DragToolManager::movePoses)
        .field("countTxt", &DragToolManager::countTxt)
        .field("rewP", &DragToolManager::rewP)
        .field("hand", &DragToolManager::hand)
        .field("nextBtn", &DragToolManager::nextBtn)
        .field("moreBtn", &DragToolManager::moreBtn)
        .field("hAd", &DragToolManager::hAd)
        .field("OnComplete", &DragToolManager::OnComplete)
        .field("isCatched", &DragToolManager::isCatched)
        .field("isFirst", &DragToolManager::isFirst)
        .method("StartDragTool", &DragToolManager::StartDragTool)
        .method("ToolBeginDrag", &DragToolManager::ToolBeginDrag)
        .method("ToolDrag", &DragToolManager::ToolDrag)
        .method("ToolEndDrag", &DragToolManager::ToolEndDrag)
        .method("DoInvoke", &DragToolManager::DoInvoke)
        .method("LevelFinished1", &DragToolManager::LevelFinished1)
        .method("DishCooked", &DragToolManager::DishCooked);
}

GameObject& DragToolManager::Tool() {
    if (!toolObj) {
        throw std::invalid_argument("DragToolManager.toolObj is not set");
    }
    return *toolObj;
}

GameObject& DragToolManager::HitPoint() {
    if (!toolHitObj) {
        throw std::invalid_argument("DragToolManager.toolHitObj is not set");
    }
    return *toolHitObj;
}

void DragToolManager::Start() {
    totalCount = static_cast<int>(items.size());
    if (!isDefaultStart) {
        return;
    }
    if (isFirstMove) {
        // StartDragTool is called by name once the one-second slide from movePoses[0] to
        // movePoses[1] ends, so that name must stay registered in describe.
        ExtensionMethods::moveTo(moveObj.get(), tools::EntryAt(movePoses, 0, "DragToolManager.movePoses").get(),
                                 tools::EntryAt(movePoses, 1, "DragToolManager.movePoses").get(), 1.0f,
                                 &GetGameObject(), "StartDragTool");
    } else {
        StartDragTool();
    }
}

void DragToolManager::StartDragTool() {
    GameObject& tool = Tool();
    GameObject* firstItem = tools::EntryAt(items, 0, "DragToolManager.items").get();
    if (GameObject* panel = GameObject::Find("SettingPanel")) {
        settingsMngr = panel->GetComponent<SettingsManager>();
    }
    // Deliver puts the tool back here after each delivery, so this must be read before the first
    // drag moves it.
    toolstartPos = tool.GetTransform().LocalPosition();
    tool.SetActive(true);
    ExtensionMethods::VisibleObj(&tool, true);
    ExtensionMethods::arrowhandAnim(hand.get(), &tool, firstItem, 1.0f);
    if (isIndividualEndHitMode) {
        // One flag for each slot. ToolEndDrag indexes these flags and throws when they were never
        // sized.
        isPlaced.assign(endItems.size(), false);
    }
    UpdateCounter();
}

void DragToolManager::UpdateCounter() {
    if (Text* text = countTxt.get()) {
        text->text = std::to_string(curStep) + "/" + std::to_string(totalCount);
    }
}

void DragToolManager::ToolBeginDrag() {
    GameObject& tool = Tool();
    // A glide home that is still running would keep pulling the tool away from the finger.
    Tween::StopAll(&tool);
    ExtensionMethods::HideHand(hand.get());
    // After a missed drop the tool glides back to where it was: that is where it starts from again.
    pos = tool.GetTransform().Position();
}

void DragToolManager::ToolDrag() {
    GameObject& tool = Tool();
    ExtensionMethods::getMousePosition(&tool);
    // A carried item stays on the tool across drags, so nothing else is picked up until it is
    // delivered.
    if (isCatched) {
        return;
    }
    GameObject& hit = HitPoint();
    for (auto& entry : items) {
        GameObject* item = entry.get();
        // The first item in list order within reach is taken, not the nearest: with pickHitValue
        // 0.5 and items at 0.4 and 0.1, the one at 0.4 wins if it comes first. Items already taken
        // are inactive and drop out here.
        if (!item || !item->ActiveInHierarchy() || ExtensionMethods::getDistance(&hit, item) >= pickHitValue) {
            continue;
        }
        isCatched = true;
        // The second hint, from the item to dropPos, is given once, at the first pick-up.
        if (!isFirst) {
            isFirst = true;
            ExtensionMethods::arrowhandAnim(hand.get(), item, dropPos.get(), 1.0f);
        }
        curSpr = ExtensionMethods::GetSprite(item);
        // From now on a missed drop sends the tool to the item's place instead of the place where
        // the drag began.
        pos = item->GetTransform().Position();
        item->SetActive(false);
        ExtensionMethods::SetSprite(&hit, curSpr, 100.0f, true);
        ExtensionMethods::SetRotation(&hit, item);
        ExtensionMethods::SetScale(&hit, item);
        if (auto* sounds = settingsMngr.get()) {
            sounds->DropSnd();
        }
        return;
    }
}

void DragToolManager::ToolEndDrag() {
    GameObject& tool = Tool();
    if (isCatched) {
        GameObject& hit = HitPoint();
        if (isIndividualEndHitMode) {
            for (std::size_t i = 0; i < endItems.size(); ++i) {
                GameObject* slot = endItems[i].get();
                // Slots out of reach and slots already filled are both passed over, so where two
                // slots overlap the drop falls through to the free one.
                if (!slot || ExtensionMethods::getDistance(&hit, slot) >= dropHitHitValue) {
                    continue;
                }
                if (i >= isPlaced.size()) {
                    throw std::out_of_range("DragToolManager.endItems: slot " + std::to_string(i) +
                                            " has no placed flag (the station was not started)");
                }
                if (isPlaced[i]) {
                    continue;
                }
                isPlaced[i] = true;
                Deliver(*slot);
                return;
            }
        } else if (dropPos && ExtensionMethods::getDistance(&hit, dropPos.get()) < dropHitHitValue) {
            // curStep is both the number of deliveries made and the index of the next slot, so
            // slots fill in list order wherever the item came from.
            GameObject* slot = tools::EntryAt(endItems, curStep, "DragToolManager.endItems").get();
            if (slot) {
                Deliver(*slot);
                return;
            }
        }
    }
    // Every miss ends here, with or without an item. isCatched is left as it is, so a carried item
    // is still on the tool at the next drag.
    Tween::MoveTo(&tool, pos, {.time = kGlideHome, .ease = EaseType::easeOutQuad});
}

void DragToolManager::Deliver(GameObject& slot) {
    GameObject& tool = Tool();
    ExtensionMethods::SetSprite(&slot, curSpr, 100.0f, true);
    if (auto* sounds = settingsMngr.get()) {
        sounds->RevealSnd();
    }
    if (ParticleSystem* effect = rewP.get()) {
        ExtensionMethods::SetPosition(&effect->GetGameObject(), &slot);
        effect->Play();
    }
    ExtensionMethods::HideHand(hand.get());
    isCatched = false;
    // The tool jumps straight back, with no glide, to the place StartDragTool recorded.
    tool.GetTransform().SetLocalPosition(toolstartPos);
    HitPoint().SetActive(false);
    ++curStep;
    UpdateCounter();
    // With three slots, the third delivery raises curStep to 3, the test 3 < 3 fails and the
    // station finishes.
    if (curStep < static_cast<int>(endItems.size())) {
        return;
    }
    Log::Info("Success");
    // Reset after UpdateCounter has run, so the text keeps showing the final count.
    curStep = 0;
    ExtensionMethods::EnableDrag(&tool, false);
    tool.SetActive(false);
    if (isLastMove) {
        // The entry slide in reverse, from movePoses[1] to movePoses[0]; OnComplete waits for its
        // end.
        ExtensionMethods::moveTo(moveObj.get(), tools::EntryAt(movePoses, 1, "DragToolManager.movePoses").get(),
                                 tools::EntryAt(movePoses, 0, "DragToolManager.movePoses").get(), 1.0f,
                                 &GetGameObject(), "DoInvoke");
    } else {
        DoInvoke();
    }
}

void DragToolManager::DoInvoke() {
    if (isLastHide) {
        // The object is already inactive when the listeners of OnComplete run.
        GetGameObject().SetActive(false);
    }
    OnComplete.Invoke();
}

void DragToolManager::LevelFinished1() {
    ShowFinishButtons(nextBtn, hAd, moreBtn);
}

void DragToolManager::DishCooked() {
    Log::Info("Dish Cooked");
}

} // namespace sudsy
