/*
 * Waits on the splash, then moves on to the menu; Start names loadHome by string, so that string
 * and the entry in describe must match.
 */
#include "flow/load_control.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_manager.h"

namespace sudsy {

void LoadControl::describe(TypeInfo<LoadControl>& t) {
    t.field("delay", &LoadControl::delay, 0.0f)
        .doc("seconds before the home scene loads")
        .method("loadHome", &LoadControl::loadHome)
        .doc("Loads \"menu\" at the end of this frame.")
        .about("The splash: loads the home scene \"menu\" `delay` seconds (scaled) after it starts.");
}

void LoadControl::Start() {
    // A delay left at 0 still goes through Invoke, not a direct call.
    Invoke("loadHome", delay);
}

void LoadControl::loadHome() {
    SceneManager::LoadScene("menu");
}

} // namespace sudsy
