#include "platform/ui/canvas_group.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void CanvasGroup::describe(TypeInfo<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha, 1.0f)
        .field("interactable", &CanvasGroup::interactable, true)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts, true)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, false);
}

GroupEffect CanvasGroup::Combine(const GameObject& object, const GroupEffect& parents) {
    GroupEffect effect = parents;
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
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
