/*
 * Extends the cooker with a lid drop that offers the knob, a record of the dragged object's name
 * and number, and a closing group.
 */
#include "activities/tools/drag_control.h"

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void DragControl::describe(TypeInfo<DragControl>& t) {
    DescribeCooker(t);
    t.field("groups", &DragControl::groups)
        .method("EndDragCap", &DragControl::EndDragCap)
        .method("ShowFinalGroup", &DragControl::ShowFinalGroup);
}

// DescribeCooker registers this version, since it takes the method from the derived type. A name
// that fails NameCheck leaves the previous curId in place.
void DragControl::BeginDragRunObj(GameObject* obj) {
    if (!obj) {
        return;
    }
    curName = obj->Name();
    if (ExtensionMethods::NameCheck(obj)) {
        curId = std::stoi(curName);
    }
    Cooker::BeginDragRunObj(obj);
}

void DragControl::EndDragCap() {
    Drop(true);
}

void DragControl::ShowFinalGroup() {
    // Fetched before the groups are hidden, so a missing entry changes nothing.
    GameObject* finalGroup = tools::EntryAt(groups, 1, "DragControl.groups").get();
    ExtensionMethods::Active(groups, false);
    if (finalGroup) {
        finalGroup->SetActive(true);
        ExtensionMethods::SetScale(finalGroup, 0.5f);
        ExtensionMethods::scaleTo(finalGroup, 1.0f, 1.0f, 1.0f, 2.0f);
    }
    LevelFinished1();
}

} // namespace sudsy
