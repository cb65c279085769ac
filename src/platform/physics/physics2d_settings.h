#pragma once

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;

// The 2D physics settings a scene asks for, applied when it wakes and kept until another scene sets them:
// gravity ([x, y] units per second², default (0, -9.81)) and queriesHitTriggers (default true).
class Physics2DSettings : public Component {
public:
    static void describe(TypeInfo<Physics2DSettings>& t);
    void Awake() override;

private:
    glm::vec2 m_gravity{0.0f, -9.81f};
    bool m_queriesHitTriggers = true;
};

} // namespace sudsy
