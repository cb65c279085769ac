/*
 * Supplies the reflected fields and hit sounds that grouped slots need for screws; the shared
 * fields are described first, then the two declared by this class.
 */
#include "activities/tools/screw_setup.h"

#include "activities/tools/tool_kit.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void ScrewSetup::describe(TypeInfo<ScrewSetup>& t) {
    DescribeSlots(t);
    t.field("soundIndex", &ScrewSetup::soundIndex).field("Steps", &ScrewSetup::Steps);
}

void ScrewSetup::HitSounds(int group) {
    auto* sounds = tools::Sounds();
    if (!sounds) {
        return;
    }
    if (group == 0) {
        sounds->DropSnd();
    }
    sounds->PlayParticleSnd(soundIndex);
}

} // namespace sudsy
