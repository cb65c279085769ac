#pragma once

#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class ParticleSystem;

// A flower burst that survives scene loads. Its object carries the tag "Respawn": when a reloaded scene brings a
// second one along, that copy removes itself as it wakes.
class FlowerParticle : public Component {
public:
    static void describe(TypeInfo<FlowerParticle>& t);

    std::vector<Ref<ParticleSystem>> FlowerP;

    void Awake() override;

    // Activates and plays every system of FlowerP.
    void PlayFlowerParticle();
};

} // namespace sudsy
