#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/physics_types.h"

namespace sudsy {

// Queries and settings of the running engine's 2D physics. Without a physics service a ray meets nothing.
class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // World gravity, units per second² (default (0, -9.81)).
    static glm::vec2 Gravity();
    static void SetGravity(glm::vec2 gravity);
    // Whether rays hit trigger colliders (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest collider on the ray from `origin` along `direction` over at most `distance` units whose object's
    // layer is in `layerMask`. A collider the ray starts inside is not hit. Empty when nothing is in the way.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    // Every such collider, nearest first, each once.
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers);
};

} // namespace sudsy
