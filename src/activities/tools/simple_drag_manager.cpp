/*
 * Plays small drag-and-drop placement games whose drag events are bound to one begin, drag and end
 * handler each. A begin handler notes the item in curObj and, except when the item itself is
 * carried, lets TakeItem dress the proxy runObj as that item. The drag handler moves the piece,
 * and the end handler compares its distance to the target, then fills the target or sends the
 * piece back. The handlers share curObj, curId, curSpr and dist, so an end handler depends on the
 * begin handler that ran before it. Finished games leave through DoInvoke, while feeding raises
 * OnComplete from FeedEndCheck.
 */
#include "activities/tools/simple_drag_manager.h"

#include <stdexcept>

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace sudsy {
namespace {

using Slots = std::vector<Ref<GameObject>>;
// Duration of the glide in ReturnItem; the missed item stays invisible this long, because
// ProxyHome restores it at the end.
constexpr float kProxyReturn = 0.25f;

} // namespace

// Callbacks are passed as strings, such as "ProxyHome" in ReturnItem and "FeedEndCheck" in
// EndDragFeed, so a method renamed here needs the same change at those calls.
void SimpleDragManager::describe(TypeInfo<SimpleDragManager>& t) {
    t.field("hand", &SimpleDragManager::hand)
        .field("runObj", &SimpleDragManager::runObj)
        .field("dragObjsParent", &SimpleDragManager::dragObjsParent)
        .field("dragObjsEndparent", &SimpleDragManager::dragObjsEndparent)
        .field("trayL", &SimpleDragManager::trayL)
        .field("trayR", &SimpleDragManager::trayR)
        .field("model", &SimpleDragManager::model)
        .field("mouth", &SimpleDragManager::mouth)
        .field("animFood", &SimpleDragManager::animFood)
        .field("rewP", &SimpleDragManager::rewP)
        .field("hitValue", &SimpleDragManager::hitValue)
        .field("levelMode", &SimpleDragManager::levelMode)
        .field("isDefaultStart", &SimpleDragManager::isDefaultStart)
        .field("endObjs", &SimpleDragManager::endObjs);
    // The group slot lists belong to the SlotGroups base, which registers them itself.
    SlotGroups::DescribeGroups(t);
    t.field("curFoodId", &SimpleDragManager::curFoodId)
        .field("OnComplete", &SimpleDragManager::OnComplete)
        .field("OnEat", &SimpleDragManager::OnEat)
        .method("StartDrag", &SimpleDragManager::StartDrag)
        .method("BeginDrag", &SimpleDragManager::BeginDrag)
        .method("Drag", &SimpleDragManager::Drag)
        .method("EndDrag", &SimpleDragManager::EndDrag)
        .method("BeginDragGroup", &SimpleDragManager::BeginDragGroup)
        .method("EndDragGroup", &SimpleDragManager::EndDragGroup)
        .method("EndDragModel", &SimpleDragManager::EndDragModel)
        .method("EndDragFeed", &SimpleDragManager::EndDragFeed)
        .method("BeginDragObj", &SimpleDragManager::BeginDragObj)
        .method("DragObj", &SimpleDragManager::DragObj)
        .method("EndDragModelObj", &SimpleDragManager::EndDragModelObj)
        .method("BeginDragRunObj", &SimpleDragManager::BeginDragRunObj)
        .method("DragRunObj", &SimpleDragManager::DragRunObj)
        .method("EndDragDress", &SimpleDragManager::EndDragDress)
        .method("EndLevelActivity", &SimpleDragManager::EndLevelActivity)
        .method("FeedEndCheck", &SimpleDragManager::FeedEndCheck)
        .method("DoInvoke", &SimpleDragManager::DoInvoke)
        .method("ProxyHome", &SimpleDragManager::ProxyHome);
}

// Returns the list itself, not a copy, so StartDrag can pass on its address and EndCount counts
// its current size.
std::vector<Ref<GameObject>>& SimpleDragManager::Group(int g) {
    return SlotsOf(g, "SimpleDragManager");
}

void SimpleDragManager::Start() {
    // Every slot starts free. The flags get their size before StartDrag hands out pointers to
    // them.
    for (int g = 0; g < kGroups; ++g) {
        isGroupObjPlaced[static_cast<std::size_t>(g)].assign(Group(g).size(), false);
    }
    // With a parent set, dragObjs is rebuilt from its direct children only; deeper descendants are
    // not collected.
    if (GameObject* parent = dragObjsParent.get()) {
        dragObjs.clear();
        for (Transform* child : parent->GetTransform().Children()) {
            dragObjs.emplace_back(&child->GetGameObject());
        }
    }
    if (isDefaultStart) {
        StartDrag();
    }
}

void SimpleDragManager::StartDrag() {
    // trayL decides for both trays. DoInvoke makes the same test, so trays opened here are closed
    // there.
    if (trayL) {
        ExtensionMethods::EnableDrag(trayL.get(), true);
        ExtensionMethods::EnableDrag(trayR.get(), true);
    }
    // The entries point to this component's own slot and flag lists, so OpenGroups works on the
    // live data; only the small vector of pointers is temporary.
    std::vector<tools::SlotGroup> groups;
    for (int g = 0; g < kGroups; ++g) {
        groups.push_back({&Group(g), &isGroupObjPlaced[static_cast<std::size_t>(g)]});
    }
    tools::OpenGroups(GetGameObject(), hand.get(), dragObjs, endObjs, groups);
}

void SimpleDragManager::TakeItem(GameObject& obj, bool transparent, bool pictureOnProxy) {
    GameObject* proxy = runObj.get();
    // Checked before the item is touched, so it cannot turn invisible without a proxy to stand in
    // for it.
    if (!proxy) {
        throw std::invalid_argument("SimpleDragManager.runObj is not set");
    }
    // The proxy may still be gliding home from the last miss. Its tween is stopped and ProxyHome
    // run by hand; otherwise the earlier item would stay invisible, and a late callback would hide
    // the proxy in the middle of the new drag.
    if (m_returning) {
        Tween::StopAll(proxy);
        ProxyHome();
    }
    ExtensionMethods::HideHand(hand.get());
    curObj = &obj;
    // Only the alpha changes, so the object stays active and keeps its place as the goal of a
    // later ReturnItem.
    if (transparent) {
        ExtensionMethods::setAlpha(&obj, 0.0f);
    }
    curSpr = ExtensionMethods::GetSprite(&obj);
    startPos = obj.GetTransform().Position();
    ExtensionMethods::SetPosition(proxy, &obj);
    ExtensionMethods::SetRotation(proxy, &obj);
    ExtensionMethods::SetScale(proxy, &obj);
    // curSpr is recorded even when the proxy keeps its own picture, because EndDragDress may need
    // it.
    if (pictureOnProxy) {
        ExtensionMethods::SetSprite(proxy, curSpr, 100.0f, true);
    }
    proxy->SetActive(true);
}

void SimpleDragManager::BeginDrag(GameObject* obj) {
    if (!obj) {
        return;
    }
    // The name is parsed only if NameCheck accepts it. An item named 3 gives curId 3, which
    // EndDrag and EndDragModel use as the index into endObjs.
    if (ExtensionMethods::NameCheck(obj)) {
        curId = std::stoi(obj->Name());
    }
    TakeItem(*obj, true, true);
}

void SimpleDragManager::BeginDragRunObj(GameObject* obj) {
    if (!obj) {
        return;
    }
    if (ExtensionMethods::NameCheck(obj)) {
        curId = std::stoi(obj->Name());
    }
    // Items 3 and 4 of a dressing keep the proxy's own picture.
    TakeItem(*obj, true, curId != 3 && curId != 4);
}

void SimpleDragManager::BeginDragGroup(GameObject* obj) {
    if (!obj) {
        return;
    }
    const std::string& name = obj->Name();
    // For "2-1" the dash is at index 1, so the text before it gives id 2 and the text after it
    // gives group 1.
    const auto dash = name.find('-');
    int id = 0;
    int group = 0;
    // std::stoi throws invalid_argument for text without a number and out_of_range for one too
    // large. Both are logic_error, so these cases and a missing dash end in the same message with
    // the item's path.
    try {
        if (dash == std::string::npos) {
            throw std::invalid_argument("no '-'");
        }
        id = std::stoi(name.substr(0, dash));
        group = std::stoi(name.substr(dash + 1));
    } catch (const std::logic_error&) {
        throw std::invalid_argument("SimpleDragManager: the group item '" + obj->Path() +
                                    "' is not named id-group (for example 2-1)");
    }
    // The result is not used. If this lookup throws for a bad group number, curId and curGId still
    // hold their old values.
    Group(group);
    curId = id;
    curGId = group;
    TakeItem(*obj, !CanMode(), true);
}

void SimpleDragManager::Drag() {
    ExtensionMethods::getMousePosition(runObj.get());
}
void SimpleDragManager::DragRunObj() {
    ExtensionMethods::getMousePosition(runObj.get());
}

// Also leaves the result in dist, which EndDragDress reads after the call.
float SimpleDragManager::ProxyDistanceTo(GameObject* target) {
    dist = ExtensionMethods::getDistance(runObj.get(), target);
    return dist;
}

void SimpleDragManager::HideProxy() {
    if (GameObject* proxy = runObj.get()) {
        proxy->SetActive(false);
    }
}

void SimpleDragManager::ReturnItem() {
    GameObject* item = curObj.get();
    GameObject* proxy = runObj.get();
    if (!item || !proxy) {
        HideProxy();
        return;
    }
    // Marks a glide as under way, which TakeItem checks, and remembers which item ProxyHome must
    // show again.
    m_returning = item;
    ExtensionMethods::moveTo(proxy, proxy, item->GetTransform().Position(), kProxyReturn, &GetGameObject(),
                             "ProxyHome");
}

// Runs when the glide ends, or early from TakeItem. Clearing m_returning at the end tells TakeItem
// that no glide is left to stop.
void SimpleDragManager::ProxyHome() {
    HideProxy();
    if (GameObject* item = m_returning.get()) {
        ExtensionMethods::setAlpha(item, 1.0f);
    }
    m_returning = {};
}

// Only moves the effect to the place of success; the callers or EndCount play it afterwards.
void SimpleDragManager::Succeeded(GameObject& at) {
    if (ParticleSystem* effect = rewP.get()) {
        ExtensionMethods::SetPosition(&effect->GetGameObject(), &at);
    }
}

void SimpleDragManager::EndDrag() {
    GameObject* item = curObj.get();
    if (!item) {
        return;
    }
    GameObject* slot = tools::EntryAt(endObjs, curId, "SimpleDragManager.endObjs").get();
    // The comparison is strict: with hitValue 1.5, a drop at 1.4 lands and one at exactly 1.5
    // glides back.
    if (slot && ProxyDistanceTo(slot) < hitValue) {
        item->SetActive(false);
        slot->SetActive(true);
        Succeeded(*slot);
        HideProxy();
        EndCount();
        return;
    }
    ReturnItem();
}

void SimpleDragManager::EndDragGroup() {
    GameObject* item = curObj.get();
    if (!item) {
        return;
    }
    Slots& slots = Group(curGId);
    std::vector<bool>& placed = isGroupObjPlaced[static_cast<std::size_t>(curGId)];
    // Slots added since Start get a free flag here, while the flags already set are kept.
    placed.resize(slots.size(), false);
    // The first free slot in list order within reach wins, even if a later one is nearer. The id
    // part of the item's name plays no role in the choice.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        GameObject* slot = slots[i].get();
        if (!slot || placed[i] || ProxyDistanceTo(slot) >= hitValue) {
            continue;
        }
        placed[i] = true;
        if (!CanMode()) {
            item->SetActive(false);
        }
        ExtensionMethods::popUp(slot, 0.0f, 1.0f, 0.7f);
        slot->SetActive(true);
        if (CanMode()) {
            ExtensionMethods::SetSprite(slot, curSpr, 100.0f, true);
        }
        Succeeded(*slot);
        HideProxy();
        EndCount();
        return;
    }
    // In this mode the item was never made invisible, so there is nothing to bring back and the
    // proxy can vanish at once.
    if (CanMode()) {
        HideProxy();
        return;
    }
    ReturnItem();
}

void SimpleDragManager::EndCount() {
    if (ParticleSystem* effect = rewP.get()) {
        effect->Play();
    }
    ++count;
    // The goal is the sum of the single slots and all group slots: with no endObjs and two groups
    // of 2 and 3 slots, the fifth drop completes the game.
    std::size_t total = endObjs.size();
    for (int g = 0; g < kGroups; ++g) {
        total += Group(g).size();
    }
    if (static_cast<std::size_t>(count) >= total) {
        // Reset before DoInvoke, so a listener of OnComplete that starts another round counts from
        // zero.
        count = 0;
        DoInvoke();
    }
}

void SimpleDragManager::EndDragModel() {
    GameObject* item = curObj.get();
    if (!item) {
        return;
    }
    if (model && ProxyDistanceTo(model.get()) < hitValue) {
        if (GameObject* slot = tools::EntryAt(endObjs, curId, "SimpleDragManager.endObjs").get()) {
            slot->SetActive(true);
        }
        // Counts the drop without comparing it to a total, so this mode does not end by itself;
        // EndLevelActivity can end it.
        ++count;
        item->SetActive(false);
        Succeeded(*model);
        if (ParticleSystem* effect = rewP.get()) {
            effect->Play();
        }
        HideProxy();
        return;
    }
    ReturnItem();
}

void SimpleDragManager::EndDragFeed() {
    GameObject* item = curObj.get();
    if (!item) {
        return;
    }
    GameObject* food = animFood.get();
    // The wrong food glides back even when dropped right on the mouth, and so does the right one
    // while an earlier food is still going down.
    if (mouth && ProxyDistanceTo(mouth.get()) < hitValue && curId == curFoodId && !isEating) {
        isEating = true;
        ++count;
        item->SetActive(false);
        HideProxy();
        // Both branches reach FeedEndCheck after kEatTime: one when the food picture has shrunk to
        // nothing, the other by a plain timer when there is no picture.
        if (food) {
            ExtensionMethods::SetSprite(food, curSpr, 100.0f, true);
            ExtensionMethods::SetPosition(food, mouth.get());
            // The previous food left this object at scale 0, so it must be full size again before
            // it can shrink.
            ExtensionMethods::SetScale(food, 1.0f);
            ExtensionMethods::scaleTo(food, 0.0f, 0.0f, 0.0f, kEatTime, &GetGameObject(), "FeedEndCheck");
        } else {
            Invoke("FeedEndCheck", kEatTime);
        }
        Succeeded(*mouth);
        if (ParticleSystem* effect = rewP.get()) {
            effect->Play();
        }
        OnEat.Invoke();
        return;
    }
    ReturnItem();
}

void SimpleDragManager::FeedEndCheck() {
    // Cleared before OnComplete, so the next food can already be accepted when the listeners run.
    // OnComplete is raised directly, not through DoInvoke, which would switch off the trays after
    // each food.
    isEating = false;
    if (GameObject* food = animFood.get()) {
        food->SetActive(false);
    }
    OnComplete.Invoke();
}

void SimpleDragManager::BeginDragObj(GameObject* obj) {
    if (!obj) {
        return;
    }
    ExtensionMethods::HideHand(hand.get());
    // A tween still running on the item would pull it against the finger.
    Tween::StopAll(obj);
    curObj = obj;
    startPos = obj->GetTransform().Position();
    // Carries the item under another parent during the drag. A hit leaves it there, and a miss in
    // EndDragModelObj returns it to dragObjsParent.
    if (GameObject* layer = dragObjsEndparent.get()) {
        obj->GetTransform().SetParent(&layer->GetTransform(), true);
    }
}

void SimpleDragManager::DragObj() {
    ExtensionMethods::getMousePosition(curObj.get());
}

void SimpleDragManager::EndDragModelObj() {
    GameObject* item = curObj.get();
    if (!item) {
        return;
    }
    dist = ExtensionMethods::getDistance(item, model.get());
    if (model && dist < hitValue) {
        ++count;
        ExtensionMethods::SetPosition(item, model.get());
        Succeeded(*model);
        if (ParticleSystem* effect = rewP.get()) {
            effect->Play();
        }
        // One item on the model is enough to finish this mode.
        DoInvoke();
        return;
    }
    if (GameObject* parent = dragObjsParent.get()) {
        item->GetTransform().SetParent(&parent->GetTransform(), true);
    }
    ExtensionMethods::resetObjPos(item, startPos, false);
}

void SimpleDragManager::EndDragDress() {
    GameObject* item = curObj.get();
    if (!item) {
        return;
    }
    // The dress mode measures its own drop: the proxy's distance from the model (when there is one).
    if (model) {
        ProxyDistanceTo(model.get());
    }
    ExtensionMethods::setAlpha(item, 1.0f);
    HideProxy();
    // curSpr was read when the drag began, so a sprite given to the item since then is undone
    // here. Below kDressReach the item keeps whatever sprite it has now.
    if (dist >= kDressReach) {
        ExtensionMethods::SetSprite(item, curSpr, 100.0f, true);
    }
}

void SimpleDragManager::EndLevelActivity() {
    DoInvoke();
}

// The input is shut off, or the whole object made invisible when there is no trayL, before the
// listeners of OnComplete run.
void SimpleDragManager::DoInvoke() {
    if (trayL) {
        ExtensionMethods::EnableDrag(trayL.get(), false);
        ExtensionMethods::EnableDrag(trayR.get(), false);
    } else {
        ExtensionMethods::VisibleObj(&GetGameObject(), false);
    }
    OnComplete.Invoke();
}

} // namespace sudsy
