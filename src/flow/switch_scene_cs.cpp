#include "flow/switch_scene_cs.h"

#include "core/settings_manager.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace sudsy {

void SwitchSceneCS::describe(TypeInfo<SwitchSceneCS>& t) {
    t.field("settingMngr", &SwitchSceneCS::settingMngr)
        .field("levelName", &SwitchSceneCS::levelName)
        .method("LoadCurrentScene", &SwitchSceneCS::LoadCurrentScene)
        .method("LoadLevel", &SwitchSceneCS::LoadLevel)
        .namesScene()
        .method("LoadScene", &SwitchSceneCS::LoadScene);
}

void SwitchSceneCS::Start() {
    settingMngr = GetGameObject().GetComponent<SettingsManager>();
}

void SwitchSceneCS::ClickSound() {
    if (SettingsManager* settings = settingMngr.get()) {
        settings->BtnClickSnd();
        return;
    }
    // A missing sound is no reason to leave the player on a button that does nothing.
    Log::Info("Setting Manager Not Set");
}

void SwitchSceneCS::LoadCurrentScene() {
    ClickSound();
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void SwitchSceneCS::LoadLevel(std::string str) {
    ClickSound();
    levelName = std::move(str);
    Invoke("LoadScene", 0.3f);
}

void SwitchSceneCS::LoadScene() {
    SceneManager::LoadScene(levelName);
}

} // namespace sudsy
