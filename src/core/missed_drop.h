#pragma once

#include <glm/glm.hpp>

namespace sudsy {

class GameObject;

// A dragged thing let go away from where it belongs glides back home and a soft "try again" sounds, rather than
// jumping back in silence. For every drag activity: take the drag's start from DragStart, and call GlideHome on a
// miss.
class MissedDrop {
public:
    static constexpr float kGlideSeconds = 0.35f;
    // The one-shot clip of the sound player's `clips` that the facade plays, found by its name.
    static constexpr const char* kSoundClip = "fx_try_again";

    // obj glides to the world position `home` (easing out, scaled time) and the scene's sound facade plays the
    // "try again" clip. A missing obj: nothing.
    static void GlideHome(GameObject* obj, glm::vec3 home);
    // Where a drag of obj starts from: obj's world position or, while obj still glides home from a miss, that
    // home (the glide stops, the finger takes over), so a quick second try keeps the true home.
    static glm::vec3 DragStart(GameObject* obj);
};

} // namespace sudsy
