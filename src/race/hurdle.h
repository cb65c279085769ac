#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// A hurdle the bike ("Player") knocks away: forward and up, a push of (200, 60) for one step on its own body.
class Hurdle : public Component {
public:
    static void describe(TypeInfo<Hurdle>& t);
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace sudsy
