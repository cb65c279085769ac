/*
 * Gives the grouped slots a drop sound for hits, whatever the group, and a call that ends the
 * activity directly.
 */
#include "activities/tools/drag_group_tool.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void DragGroupTool::describe(TypeInfo<DragGroupTool>& t) {
    DescribeSlots(t);
    t.field("OnComplete", &DragGroupTool::OnComplete).method("DoInvoke", &DragGroupTool::DoInvoke);
}

void DragGroupTool::HitSounds(int) {
    if (auto* sounds = tools::Sounds()) {
        sounds->DropSnd();
    }
}

// Hides first, so listeners run with the object already out of view.
void DragGroupTool::DoInvoke() {
    ExtensionMethods::VisibleObj(&GetGameObject(), false);
    Fire(1);
}

} // namespace sudsy
