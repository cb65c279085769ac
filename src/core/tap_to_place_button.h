#pragma once

#include <memory>

#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component.h"

namespace sudsy {

class Sprite;

// The tap-to-place switch of the settings panel: a round button (a finger tapping) on the button's object. The
// choice is stored under "TapToPlace" (1 on, 0 off, the default) and handed to the event system, which then lets
// every drag activity be played by tapping an item and then its place (docs/input.md).
class TapToPlaceButton : public Component {
public:
    static void describe(TypeInfo<TapToPlaceButton>& t);

    // Configured: the button's picture while the setting is on, and while it is off (both optional).
    std::shared_ptr<Sprite> onSprite;
    std::shared_ptr<Sprite> offSprite;

    // The picture shows the stored choice.
    void Start() override;
    // Bound to the button's click: switches the setting, stores it and plays the click.
    void TapPlaceControl();

    // The stored choice.
    static bool IsOn();
    // Stores the choice and hands it to the event system.
    static void Set(bool on);
    // Hands the stored choice to the event system: the settings panel's SettingsManager does so when it starts, as
    // the button itself waits inside the folded panel.
    static void ApplyStored();

private:
    void ShowState();
};

} // namespace sudsy
