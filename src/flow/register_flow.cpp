#include "flow/register_flow.h"

#include "flow/exit_panel.h"
#include "flow/grade_control.h"
#include "flow/home_manager.h"
#include "flow/load_control.h"
#include "flow/load_scene_control.h"
#include "flow/menu_manager.h"
#include "flow/panel_control.h"
#include "flow/panel_handler.h"
#include "flow/parental_gate.h"
#include "flow/popupchange.h"
#include "flow/rate_us_control.h"
#include "flow/scene_activity.h"
#include "flow/switch_scene_cs.h"
#include "flow/target_manager.h"
#include "flow/typewritter.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_flow(TypeRegistry& registry) {
    // Menus and the activity sequencer.
    registry.add<HomeManager>("HomeManager");
    registry.add<MenuManager>("MenuManager");
    registry.add<TargetManager>("TargetManager");
    registry.add<GradeControl>("GradeControl");
    registry.add<SceneActivity>("SceneActivity");
    // Scene transitions.
    registry.add<LoadSceneControl>("LoadSceneControl");
    registry.add<LoadControl>("LoadControl");
    registry.add<SwitchSceneCS>("SwitchSceneCS");
    // Panels, the exit question, the rating link and typed dialogue.
    registry.add<PanelHandler>("PanelHandler");
    registry.add<PanelControl>("PanelControl");
    registry.add<ExitPanel>("ExitPanel");
    registry.add<RateUsControl>("RateUsControl");
    // The grown-up question in front of every way out of the game.
    registry.add<ParentalGate>("ParentalGate");
    registry.add<Typewritter>("Typewritter");
    registry.add<Popupchange>("Popupchange");
}

} // namespace sudsy
