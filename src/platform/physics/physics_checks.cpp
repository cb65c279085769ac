/*
 * Tests numbers before they are used for physics and reports the ones it turns down. The FiniteOr
 * and PositiveOr overloads test with Finite, build a message with Show and pass it to Refuse,
 * which keeps a process-wide set of what was logged. Their result tells the caller whether to use
 * the value; the value itself is not changed.
 */
#include "platform/physics/physics_checks.h"

#include <cmath>
#include <unordered_set>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

std::string Show(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // std::to_string writes six decimals: 1.5 becomes "1.500000" and is cut to "1.5"; 100 becomes
    // "100.000000", then "100.", then "100". The point stops the trimming, so zeros before it
    // stay.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string Show(glm::vec2 value) {
    return "(" + Show(value.x) + ", " + Show(value.y) + ")";
}

} // namespace

bool PhysicsChecks::Finite(float value) {
    return std::isfinite(value);
}
bool PhysicsChecks::Finite(glm::vec2 value) {
    return std::isfinite(value.x) && std::isfinite(value.y);
}

bool PhysicsChecks::Finite(const std::vector<glm::vec2>& points) {
    // An empty list passes.
    for (glm::vec2 p : points) {
        if (!Finite(p)) {
            return false;
        }
    }
    return true;
}

bool PhysicsChecks::FiniteOr(const Component& owner, const char* what, float value) {
    if (Finite(value)) {
        return true;
    }
    Refuse(owner, what, std::string(what) + " refused " + Show(value) + ": not a finite number");
    return false;
}

bool PhysicsChecks::FiniteOr(const Component& owner, const char* what, glm::vec2 value) {
    if (Finite(value)) {
        return true;
    }
    Refuse(owner, what, std::string(what) + " refused " + Show(value) + ": not a finite number");
    return false;
}

bool PhysicsChecks::PositiveOr(const Component& owner, const char* what, float value) {
    // Zero is refused too, and Finite keeps out infinity, which would pass the comparison with 0.
    if (Finite(value) && value > 0.0f) {
        return true;
    }
    Refuse(owner, what, std::string(what) + " refused " + Show(value) + ": must be a finite number above 0");
    return false;
}

bool PhysicsChecks::PositiveOr(const Component& owner, const char* what, glm::vec2 value) {
    if (Finite(value) && value.x > 0.0f && value.y > 0.0f) {
        return true;
    }
    Refuse(owner, what, std::string(what) + " refused " + Show(value) + ": both must be finite numbers above 0");
    return false;
}

void PhysicsChecks::Refuse(const Component& owner, const std::string& kind, const std::string& problem) {
    // Once per component and kind: a refused value would otherwise be logged fifty times a second.
    static std::unordered_set<std::string> logged;
    const ObjectHandle handle = owner.Handle();
    // The generation is part of the key, so a later component that reuses the same index gets its
    // own message.
    const std::string key = std::to_string(handle.index) + ":" + std::to_string(handle.generation) + ":" + kind;
    // Bounds the memory: past 4096 entries all are forgotten, and a problem that is still there is
    // logged once more.
    if (logged.size() > 4096) {
        logged.clear();
    }
    if (logged.insert(key).second) {
        Log::Error(owner.Type().name + " on '" + owner.GetGameObject().Path() + "': " + problem);
    }
}

} // namespace sudsy
