/*
 * Lets several tools be dragged to matching targets, one drag at a time. BeginDrag turns the
 * tool's name into an index, keeps it in curId and shows the preview; onDrag follows the finger
 * while curId is set; EndDrag clears it and either fills the target or undoes what the pick-up
 * changed. That index selects the entry in each per-tool list, so the lists must keep the same
 * order.
 */
#include "activities/tools/drag_tool_setup.h"

#include <string>

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace sudsy {
namespace {

// Taken off the target's alpha at pick-up and given back on both ways out of EndDrag: 1 goes to
// 0.5 and returns to 1. The two sides must stay equal, or the target's alpha drifts with each try.
constexpr float kPreviewStep = 0.5f;

} // namespace

void DragToolSetup::describe(TypeInfo<DragToolSetup>& t) {
    DescribeStation(t);
    t.field("defaultStart", &DragToolSetup::defaultStart)
        .field("ispopUp", &DragToolSetup::ispopUp)
        .field("panel", &DragToolSetup::panel)
        .field("movePoses", &DragToolSetup::movePoses)
        .field("dragObjs", &DragToolSetup::dragObjs)
        .field("dragHitObjs", &DragToolSetup::dragHitObjs)
        .field("endObjs", &DragToolSetup::endObjs)
        .field("dragSprs", &DragToolSetup::dragSprs)
        .field("animators", &DragToolSetup::animators)
        .field("gridObjs", &DragToolSetup::gridObjs)
        .field("rewP", &DragToolSetup::rewP)
        .method("BeginDrag", &DragToolSetup::BeginDrag)
        .method("onDrag", &DragToolSetup::onDrag)
        .method("EndDrag", &DragToolSetup::EndDrag)
        .method("setSounds", &DragToolSetup::setSounds);
}

// A missing list, a list that is too short and an empty entry all give null, so callers can treat
// "this tool has none" as a single case.
template <class T> T* DragToolSetup::Optional(std::vector<T>& list, int index) {
    if (list.empty() || index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[index]) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

GameObject* DragToolSetup::Mover() {
    return panel ? panel.get() : &GetGameObject();
}

void DragToolSetup::Start() {
    for (std::size_t i = 0; i < dragObjs.size(); ++i) {
        if (GameObject* tool = dragObjs[i].get()) {
            // BeginDrag reads this name back as the tool's index, so renaming a tool breaks its
            // link to its target.
            tool->SetName(std::to_string(i));
        }
    }
    m_homes.assign(dragObjs.size(), glm::vec3(0.0f));
    ExtensionMethods::Active(endObjs, false);
    ExtensionMethods::EnableDrag(&GetGameObject(), false);
    if (!defaultStart) {
        return;
    }
    if (isFirstMove) {
        // The slide moves the panel when there is one, but the callback goes to this component's
        // own object.
        ExtensionMethods::moveTo(Mover(), tools::EntryAt(movePoses, 0, "DragToolSetup.movePoses").get(),
                                 tools::EntryAt(movePoses, 1, "DragToolSetup.movePoses").get(), 1.0f, &GetGameObject(),
                                 "StartTool");
    } else {
        StartTool();
    }
}

void DragToolSetup::ShowTool() {
    GameObject& self = GetGameObject();
    self.SetActive(true);
    // The pop-up replaces the slide-in: a station that slides in does not pop as well.
    if (ispopUp && !isFirstMove) {
        ExtensionMethods::popUp(&self, 0.0f, self.GetTransform().LocalScale().x, 1.0f);
    }
    ExtensionMethods::VisibleObj(&self, true);
    // BeginDrag refuses tools until this is set.
    isDragStart = true;
    if (!endObjs.empty() && endObjs[0] && hand && !dragObjs.empty()) {
        ExtensionMethods::arrowhandAnim(hand.get(), dragObjs[0].get(), endObjs[0].get(), 1.0f);
    }
}

void DragToolSetup::BeginDrag(GameObject* obj) {
    // One tool at a time: a second finger's drag is ignored until the first is let go.
    if (!isDragStart || !obj || curId >= 0) {
        return;
    }
    const int id = tools::IndexFromName(*obj, "DragToolSetup.dragObjs");
    GameObject* target = tools::EntryAt(endObjs, id, "DragToolSetup.endObjs").get();
    // Covers a tool whose index lies beyond the list sized in Start.
    if (static_cast<std::size_t>(id) >= m_homes.size()) {
        m_homes.resize(static_cast<std::size_t>(id) + 1, glm::vec3(0.0f));
    }
    ExtensionMethods::HideHand(hand.get());
    curObj = obj;
    curId = id;
    // A tool picked up while it glides home keeps the home it had.
    if (Tween::Count(obj) == 0) {
        m_homes[static_cast<std::size_t>(id)] = obj->GetTransform().Position();
    }
    // This has to follow the Count test above: once the tweens are stopped the count is 0, and a
    // point halfway along the glide would be stored as the home.
    StopGlide();
    Tween::StopAll(obj);
    auto* hitPoint = Optional(dragHitObjs, id);
    // A tool without a hit point of its own is measured from its own position.
    curHitObj = hitPoint ? hitPoint->get() : obj;
    ExtensionMethods::SetRotation(obj, 0.0f, 0.0f, startRotateZ);
    if (auto* sprite = Optional(dragSprs, id)) {
        // Kept so that a miss can give the tool its look back; one variable is enough because one
        // tool is dragged at a time.
        mySpr = ExtensionMethods::GetSprite(obj);
        ExtensionMethods::SetSprite(obj, *sprite, 100.0f, true);
    }
    if (auto* animated = Optional(animators, id)) {
        ExtensionMethods::EnableAnimation(animated->get(), true);
    }
    Lift(*obj);
    if (target) {
        target->SetActive(true);
        ExtensionMethods::setAlpha(target, ExtensionMethods::getAlpha(target) - kPreviewStep);
    }
    obj->GetTransform().SetAsLastSibling();
}

void DragToolSetup::onDrag() {
    if (curId >= 0) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

void DragToolSetup::EndDrag() {
    GameObject* tool = curObj.get();
    const int id = curId;
    // Cleared before any return, so the station is ready for the next pick-up whichever way this
    // drag ends.
    curId = -1;
    if (id < 0 || !tool) {
        return;
    }
    GameObject* target = tools::EntryAt(endObjs, id, "DragToolSetup.endObjs").get();
    GameObject* hit = curHitObj ? curHitObj.get() : tool;
    const glm::vec3 home = m_homes[static_cast<std::size_t>(id)];
    if (auto* animated = Optional(animators, id)) {
        ExtensionMethods::EnableAnimation(animated->get(), false);
    }
    PutBack(*tool);
    ExtensionMethods::SetRotation(tool, 0.0f, 0.0f, 0.0f);
    // Measured after the rotation is back to 0, so a hit point that is a child of the tool counts
    // where it lies on the upright tool, not on one turned by startRotateZ.
    if (target && ExtensionMethods::getDistance(hit, target) < hitValue) {
        tool->SetActive(false);
        tool->GetTransform().SetPosition(home);
        if (auto* grid = Optional(gridObjs, id)) {
            (*grid)->SetActive(false);
        }
        ExtensionMethods::setAlpha(target, ExtensionMethods::getAlpha(target) + kPreviewStep);
        ++count;
        // With three targets the third success makes count 3 and ends the station. Each success
        // hides its tool, so a tool does not count twice unless something shows it again.
        if (count >= static_cast<int>(endObjs.size())) {
            if (isLastHide) {
                GetGameObject().SetActive(false);
            }
            if (isLastMove) {
                ExtensionMethods::moveTo(Mover(), tools::EntryAt(movePoses, 1, "DragToolSetup.movePoses").get(),
                                         tools::EntryAt(movePoses, 0, "DragToolSetup.movePoses").get(), 1.0f,
                                         &GetGameObject(), "DoInvoke");
            } else {
                DoInvoke();
            }
        }
        Reveal(*target, rewP);
        return;
    }
    // The same test as at pick-up, so the sprite is put back only where it was exchanged.
    if (Optional(dragSprs, id)) {
        ExtensionMethods::SetSprite(tool, mySpr, 100.0f, true);
    }
    if (target) {
        target->SetActive(false);
        // The alpha is restored although the target is hidden; otherwise a second try would start
        // at 0.5 and show the preview at 0.
        ExtensionMethods::setAlpha(target, ExtensionMethods::getAlpha(target) + kPreviewStep);
    }
    // The home is the one stored at pick-up, and a pick-up during this glide keeps it.
    GlideHome(*tool, home);
}

} // namespace sudsy
