/*
 * Carries stored settings into a freshly started race scene. Start launches one coroutine, which
 * sets the distance slider and coin volume at once, waits for the frame to end, and then sets the
 * engine volume and creates the lasting music object. The music object's fixed name is what tells
 * later scene loads that it already exists.
 */
#include "race/selection/settings_loader.h"

#include "core/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/world.h"
#include "race/car_controller.h"

namespace sudsy {
namespace {

constexpr int kOn = 3;

void SetStoredVolume(AudioSource* source, const char* key) {
    // The key test matters because the fallback of 0 would mute a source whose volume was never
    // stored.
    if (source != nullptr && Prefs::HasKey(key)) {
        source->SetVolume(Prefs::GetFloat(key, 0.0f));
    }
}

CarController* FirstCar() {
    CarController* found = nullptr;
    if (World* world = World::Current()) {
        world->ForEachObject([&found](GameObject& object) {
            if (object.ActiveInHierarchy()) {
                found = object.GetComponent<CarController>();
            }
            // Returning false ends the walk, so the first active object with a CarController wins
            // and inactive bikes are passed over.
            return found == nullptr;
        });
    }
    return found;
}

} // namespace

void SettingsLoader::describe(TypeInfo<SettingsLoader>& t) {
    t.field("distanceSlider", &SettingsLoader::distanceSlider)
        .doc("Shown exactly when \"ShowDistance\" is 3.")
        .field("musicVolume", &SettingsLoader::musicVolume)
        .field("coinAudio", &SettingsLoader::coinAudio)
        .doc("Volume 1 when \"CoinAudio\" is 3, else 0; untouched while the key was never stored.")
        .field("musicPrefab", &SettingsLoader::musicPrefab)
        .doc("Copied once into a music object that stays over scene loads, volume \"MusicVolume\".")
        .about("Applies the race's stored settings when the scene starts: the distance slider, the coin sound, "
               "the engine's and the music's volumes and a lasting music object. A setting never stored leaves "
               "what the scene authored.");
}

void SettingsLoader::Start() {
    StartCoroutine(Apply());
}

Routine SettingsLoader::Apply() {
    if (GameObject* slider = distanceSlider.get()) {
        // There is no key test here: a key never stored reads as 0 and hides the slider, as does
        // any other value but 3.
        slider->SetActive(Prefs::GetInt(PrefKeys::kShowDistance, 0) == kOn);
    }
    if (AudioSource* coins = coinAudio.get(); coins != nullptr && Prefs::HasKey(PrefKeys::kCoinAudio)) {
        coins->SetVolume(Prefs::GetInt(PrefKeys::kCoinAudio, 0) == kOn ? 1.0f : 0.0f);
    }
    if (Prefs::HasKey(PrefKeys::kResolution)) {
        Log::Info("SettingsLoader: the screen keeps the size the device gives it; \"Resolution\" is not applied");
    }
    // The car and music lookups below run after this frame's work, so they also find objects
    // created during it.
    co_await WaitForEndOfFrame{};
    if (CarController* car = FirstCar()) {
        SetStoredVolume(car->EngineSoundS.get(), PrefKeys::kEngineVolume);
    }
    GameObject* prefab = musicPrefab.get();
    // On a later load the surviving music object is found and the coroutine ends, which prevents a
    // second track playing over the first. Its volume is then left as it is.
    if (prefab == nullptr || GameObject::Find(kMusicName) != nullptr) {
        co_return;
    }
    GameObject* music = Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Must be the same name the search above uses; with another name, each load would add one more
    // music object.
    music->SetName(kMusicName);
    music->SetActive(true);
    DontDestroyOnLoad(music);
    SetStoredVolume(music->GetComponent<AudioSource>(), PrefKeys::kMusicVolume);
}

} // namespace sudsy
