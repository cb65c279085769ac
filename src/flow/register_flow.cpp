#include "flow/register_flow.h"

#include "flow/grade_control.h"
#include "flow/home_manager.h"
#include "flow/menu_manager.h"
#include "flow/scene_activity.h"
#include "flow/target_manager.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_flow(TypeRegistry& registry) {
    // Menus and the activity sequencer.
    registry.add<HomeManager>("HomeManager");
    registry.add<MenuManager>("MenuManager");
    registry.add<TargetManager>("TargetManager");
    registry.add<GradeControl>("GradeControl");
    registry.add<SceneActivity>("SceneActivity");
}

} // namespace sudsy
