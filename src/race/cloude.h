#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// The right-hand end of the cloud strip: a "cloud"-tagged object that drifts into its trigger reappears 10 units to
// the left of it, at its own height.
class cloude : public Component {
public:
    static void describe(TypeInfo<cloude>& t);
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace sudsy
