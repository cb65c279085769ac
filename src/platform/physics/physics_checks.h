#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

class Component;

// Bad numbers never reach Box2D: every value that comes from scene data or game code passes one of these first.
// A refused value is logged once per object and kind ("Rigidbody2D on 'Bike': velocity refused (nan, 0): not a
// finite number") and the call does nothing.
class PhysicsChecks {
public:
    static bool Finite(float value);
    static bool Finite(glm::vec2 value);
    static bool Finite(const std::vector<glm::vec2>& points);

    // True when `value` is finite; otherwise logs the refusal.
    static bool FiniteOr(const Component& owner, const char* what, float value);
    static bool FiniteOr(const Component& owner, const char* what, glm::vec2 value);
    // True when `value` is finite and above 0.
    static bool PositiveOr(const Component& owner, const char* what, float value);
    static bool PositiveOr(const Component& owner, const char* what, glm::vec2 value);

    // Logs `problem` about `owner`, once per component and `kind`.
    static void Refuse(const Component& owner, const std::string& kind, const std::string& problem);
};

} // namespace sudsy
