#pragma once

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class AudioSource;
class GameObject;

// Applies the race's stored settings when the scene starts: the distance slider shown for "ShowDistance" 3, the
// coin sound's volume ("CoinAudio" 3: on, else off), the engine's and the music's volumes ("EngineVolume",
// "MusicVolume"), and a music object made once from musicPrefab that stays over scene loads. A setting never
// stored leaves what the scene authored (the keys' default 0 would silence the coins and the engine).
class SettingsLoader : public Component {
public:
    static void describe(TypeInfo<SettingsLoader>& t);

    Ref<GameObject> distanceSlider;
    // Not used.
    Ref<AudioSource> musicVolume;
    Ref<AudioSource> coinAudio;
    Ref<GameObject> musicPrefab;

    static constexpr const char* kMusicName = "LevelMusic(Clone)";

    void Start() override;

private:
    Routine Apply();
};

} // namespace sudsy
