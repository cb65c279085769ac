/*
 * Keeps a stored on/off choice, the event system's copy of it and the button's picture in step.
 * The preference is the one source: a click reads it, writes the opposite and reads it again for
 * the picture, so no member holds the state. The static functions need no instance, which lets the
 * choice be applied before a button has started.
 */
#include "core/tap_to_place_button.h"

#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace sudsy {

void TapToPlaceButton::describe(TypeInfo<TapToPlaceButton>& t) {
    t.field("onSprite", &TapToPlaceButton::onSprite)
        .doc("the button's picture while tap-to-place is on")
        .field("offSprite", &TapToPlaceButton::offSprite)
        .doc("the button's picture while it is off")
        .method("TapPlaceControl", &TapToPlaceButton::TapPlaceControl)
        .doc("switches tap-to-place on or off, stores it and plays the click")
        .about("The tap-to-place switch of the settings panel; stored under \"TapToPlace\" (1 on, 0 off by "
               "default). With it on, every drag activity also takes a tap on an item and then a tap on its place.");
}

bool TapToPlaceButton::IsOn() {
    // Only exactly 1 counts as on; any other stored number reads as off, and the next click then
    // writes 1.
    return Prefs::GetInt(PrefKeys::kTapToPlace, PrefKeys::kTapToPlaceDefault) == 1;
}

void TapToPlaceButton::Set(bool on) {
    Prefs::SetInt(PrefKeys::kTapToPlace, on ? 1 : 0);
    // Without a current event system the choice is still stored, and ApplyStored can hand it over
    // later.
    if (EventSystem* events = EventSystem::Current()) {
        events->SetTapToPlace(on);
    }
}

void TapToPlaceButton::ApplyStored() {
    if (EventSystem* events = EventSystem::Current()) {
        events->SetTapToPlace(IsOn());
    }
}

void TapToPlaceButton::Start() {
    ShowState();
}

void TapToPlaceButton::TapPlaceControl() {
    if (SettingsManager* settings = SettingsManager::Instance.get()) {
        settings->BtnClickSnd();
    }
    // Must come before ShowState, which reads the choice back from the preferences.
    Set(!IsOn());
    ShowState();
}

void TapToPlaceButton::ShowState() {
    Image* image = GetGameObject().GetComponent<Image>();
    const std::shared_ptr<Sprite>& sprite = IsOn() ? onSprite : offSprite;
    if (image && sprite) {
        image->sprite = sprite;
    }
}

} // namespace sudsy
