#include "flow/load_control.h"

#include "platform/scene/scene_manager.h"

namespace sudsy {

void LoadControl::describe(TypeInfo<LoadControl>& t) {
    t.field("delay", &LoadControl::delay, 0.0f).method("loadHome", &LoadControl::loadHome);
}

void LoadControl::Start() {
    Invoke("loadHome", delay);
}

void LoadControl::loadHome() {
    SceneManager::LoadScene("menu");
}

} // namespace sudsy
