#pragma once

// Between the game's types and Box2D's.
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

namespace sudsy {

class Collider2D;

inline b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}

inline glm::vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The collider a fixture was made for (its user data).
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

} // namespace sudsy
