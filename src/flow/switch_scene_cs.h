#pragma once

#include <string>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class SettingsManager;

// Small switch buttons in level scenes: reload the current scene, or load a named one 0.3 s (scaled) after the
// click sound. The click plays through the SettingsManager on the same object.
class SwitchSceneCS : public Component {
public:
    static void describe(TypeInfo<SwitchSceneCS>& t);

    // State: taken from the own object when it starts; the scene LoadScene loads.
    Ref<SettingsManager> settingMngr;
    std::string levelName;

    void Start() override;

    void LoadCurrentScene();
    void LoadLevel(std::string str);
    // Loads levelName at the end of this frame.
    void LoadScene();

private:
    void ClickSound();
};

} // namespace sudsy
