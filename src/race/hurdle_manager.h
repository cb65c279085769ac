#pragma once

#include "platform/anim/particle_system.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// The track's hurdle service: a stone every three seconds (a copy of `stone` at (660.5, 5), gone 3 s later) and
// the bursting of hurdles one piece after another with `BurstParticles`.
class HurdleManager : public Component {
public:
    static void describe(TypeInfo<HurdleManager>& t);
    static Ref<HurdleManager> Instance;

    Ref<GameObject> stone;
    Ref<ParticleSystem> BurstParticles;
    Ref<GameObject> buringParent;

    void Start() override;
    void CreateStones();
    // Each child of `obj` in turn: the burst effect there, the piece gone, 0.4 s.
    Routine burst(GameObject* obj);
    void StartBurning(GameObject* obj);
    void EnableBurning();

private:
    Routine DestroyLater(Ref<GameObject> object);
};

} // namespace sudsy
