#include "core/register_core.h"

#include "core/audio_manager.h"
#include "core/language_button.h"
#include "core/settings_manager.h"
#include "core/tap_to_place_button.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_core(TypeRegistry& registry) {
    // Sound.
    registry.add<AudioManager>("AudioManager");
    // Settings panel and sound facade.
    registry.add<SettingsManager>("SettingsManager");
    // The settings panel's language button.
    registry.add<LanguageButton>("LanguageButton");
    // Tap-to-place switch of the settings panel.
    registry.add<TapToPlaceButton>("TapToPlaceButton");
}

} // namespace sudsy
