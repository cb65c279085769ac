/*
 * Adds the tool activity components to a TypeRegistry, pairing each concrete C++ type with the
 * string it is registered under.
 */
#include "activities/tools/register_tools.h"

#include "activities/tools/drag_control.h"
#include "activities/tools/drag_group_tool.h"
#include "activities/tools/drag_limit_control.h"
#include "activities/tools/drag_tool_control.h"
#include "activities/tools/drag_tool_control_wanim.h"
#include "activities/tools/drag_tool_manager.h"
#include "activities/tools/drag_tool_setup.h"
#include "activities/tools/drag_tool_single_setup.h"
#include "activities/tools/dressup_manager_wo_video_ad.h"
#include "activities/tools/mix_tool_control.h"
#include "activities/tools/screw_setup.h"
#include "activities/tools/simple_drag_manager.h"
#include "activities/tools/simple_dressup.h"
#include "activities/tools/stove_setup.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

// The strings are independent of the C++ names, so renaming a class does not change its registered
// name unless the string is edited too. A new concrete component needs its own include and add
// line here. GroupedSlots has no entry because its pure virtual methods make it abstract;
// ScrewSetup is registered in its place.
void register_tools(TypeRegistry& registry) {
    registry.add<DragToolControl>("DragToolControl");
    registry.add<DragToolSingleSetup>("DragToolSingleSetup");
    registry.add<DragToolControlWAnim>("DragToolControlWAnim");
    registry.add<MixToolControl>("MixToolControl");
    registry.add<DragToolSetup>("DragToolSetup");
    registry.add<DragToolManager>("DragToolManager");
    registry.add<StoveSetup>("StoveSetup");
    registry.add<DragControl>("DragControl");
    registry.add<SimpleDragManager>("SimpleDragManager");
    // the workshop
    registry.add<ScrewSetup>("ScrewSetup");
    registry.add<DragGroupTool>("DragGroupTool");
    registry.add<DragLimitControl>("DragLimitControl");
    // The dress-ups.
    registry.add<DressupManagerWOVideoAd>("DressupManagerWOVideoAd");
    registry.add<SimpleDressup>("SimpleDressup");
}

} // namespace sudsy
