/*
 * Both button handlers play the click first and change scenes afterwards. LoadCurrentScene asks
 * for the reload within the same call, while LoadLevel parks the name in levelName and lets a
 * timed call to LoadScene pick it up. The sound source is looked up once, in Start, and a missing
 * one costs only the click.
 */
#include "flow/switch_scene_cs.h"

#include "core/settings_manager.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace sudsy {

void SwitchSceneCS::describe(TypeInfo<SwitchSceneCS>& t) {
    t.field("settingMngr", &SwitchSceneCS::settingMngr)
        .doc("the click sound's facade, taken from the same object when it starts")
        .field("levelName", &SwitchSceneCS::levelName)
        .method("LoadCurrentScene", &SwitchSceneCS::LoadCurrentScene)
        .method("LoadLevel", &SwitchSceneCS::LoadLevel)
        .namesScene()
        .method("LoadScene", &SwitchSceneCS::LoadScene)
        .doc("Loads levelName at the end of this frame.")
        .about("Small switch buttons in level scenes: reload the current scene, or load a named one 0.3 s (scaled) "
               "after the click sound. The click plays through the SettingsManager on the same object.");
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
    // The delayed call carries no argument, so the name travels through the field. A second
    // LoadLevel within the 0.3 s overwrites it, and the next LoadScene to run loads the newer
    // name.
    Invoke("LoadScene", 0.3f);
}

void SwitchSceneCS::LoadScene() {
    SceneManager::LoadScene(levelName);
}

} // namespace sudsy
