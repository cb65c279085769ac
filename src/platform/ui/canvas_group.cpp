/*
 * Folds the CanvasGroups on an object and its ancestors into one GroupEffect. EffectOn climbs to
 * the root first and then calls Combine on the way back down, so each object starts from its
 * parent's result.
 */
#include "platform/ui/canvas_group.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void CanvasGroup::describe(TypeInfo<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha, 1.0f)
        .doc("opacity of the object and everything under it, 0..1")
        .field("interactable", &CanvasGroup::interactable, true)
        .doc("False: the widgets under it ignore the pointer (they still block ray casts unless blocksRaycasts is "
             "false).")
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts, true)
        .doc("False: graphics under it are not hit by the pointer; the pointer goes through to what lies below.")
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, false)
        .doc("the groups above it have no effect")
        .about(
            "Opacity and touch of an object and everything under it. Nested groups multiply their alphas and and their "
            "flags, up to (and including) the first group that ignores its parent groups. Disabled groups do nothing.");
}

GroupEffect CanvasGroup::Combine(const GameObject& object, const GroupEffect& parents) {
    GroupEffect effect = parents;
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        // Only the component's own flag is asked here, not whether its object is active.
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
        // The reset comes before the group's own values are applied, so those still count: under a
        // parent alpha of 0.5, a group with alpha 0.8 gives 0.8 instead of 0.4. It also drops
        // groups listed earlier on the same object.
        if (group->ignoreParentGroups) {
            effect = GroupEffect{};
        }
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    }
    return effect;
}

GroupEffect CanvasGroup::EffectOn(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return Combine(object, parent != nullptr ? EffectOn(parent->GetGameObject()) : GroupEffect{});
}

} // namespace sudsy
