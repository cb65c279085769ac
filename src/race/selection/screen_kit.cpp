/*
 * Places the screen markers, answers the Back key, finds the pressed button, opens the developer
 * page, quits, and runs a screen's sound toggle. The ScreenKit functions hold no state and skip
 * references that are unset. ScreenSound does hold state: Collect has to run before Toggle or
 * Restore, since both act on the list it fills. The on/off flag stays with the calling screen and
 * is passed to Toggle by reference.
 */
#include "race/selection/screen_kit.h"

#include "platform/audio/audio_source.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace sudsy::ScreenKit {

void PlaceMarkers(const Ref<GameObject>& start, const Ref<GameObject>& end) {
    GameObject* endPoint = end.get();
    if (endPoint == nullptr) {
        return;
    }
    const glm::ivec2 screen = Camera::ScreenSize();
    float y = endPoint->GetTransform().Position().y;
    // Testing the height first keeps the division from dividing by zero. The quotient is a whole
    // number: 2340 x 1080 gives 2 and raises the markers, 2100 x 1080 gives 1 and does not.
    if (screen.y > 0 && screen.x / screen.y >= 2) {
        y += 1.0f;
    }
    for (GameObject* marker : {start.get(), endPoint}) {
        if (marker != nullptr) {
            Transform& t = marker->GetTransform();
            t.SetPosition({t.Position().x, y, t.Position().z});
        }
    }
}

void ShowOnBack(const Ref<GameObject>& panel) {
    if (Input::GetKeyDown(Key::Escape)) {
        if (GameObject* question = panel.get()) {
            question->SetActive(true);
        }
    }
}

GameObject* PressedButton() {
    EventSystem* events = EventSystem::Current();
    return events != nullptr ? events->currentSelectedGameObject() : nullptr;
}

void OpenDeveloperPage() {
    UrlOpener::Open(BuildSettings::DeveloperPageUrl());
}

void Quit() {
    Log::Info("Quitting from the race screens");
    if (Engine* engine = Engine::Current()) {
        engine->RequestQuit();
    }
}

} // namespace sudsy::ScreenKit

namespace sudsy {

void ScreenSound::Collect() {
    m_sources.clear();
    if (World* world = World::Current()) {
        world->ForEachObject([this](GameObject& object) {
            if (object.ActiveInHierarchy()) {
                for (AudioSource* source : object.GetComponents<AudioSource>()) {
                    // Sources already disabled at this moment stay out of the list, so a later
                    // press cannot switch on something the scene keeps off.
                    if (source->Enabled()) {
                        m_sources.emplace_back(source);
                    }
                }
            }
            return true;
        });
    }
}

void ScreenSound::Toggle(bool& off, const std::shared_ptr<Sprite>& on, const std::shared_ptr<Sprite>& offSprite) {
    if (GameObject* button = ScreenKit::PressedButton()) {
        if (Image* image = button->GetComponent<Image>()) {
            image->sprite = off ? on : offSprite;
        }
    }
    // Uses the flag's value from before the flip: on the first press off is false, so the sources
    // are disabled.
    SetEnabled(off, false);
    off = !off;
}

void ScreenSound::Restore() {
    // The screen's own sources go with it.
    SetEnabled(true, true);
}

void ScreenSound::SetEnabled(bool enabled, bool survivorsOnly) {
    for (const Ref<AudioSource>& source : m_sources) {
        AudioSource* live = source.get();
        if (live != nullptr && (!survivorsOnly || live->GetGameObject().SurvivesSceneLoads())) {
            live->SetEnabled(enabled);
        }
    }
}

} // namespace sudsy
