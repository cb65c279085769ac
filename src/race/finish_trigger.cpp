/*
 * Opens the finish menu when a tagged 3D collider enters the trigger; with no menu set, the
 * contact does nothing.
 */
#include "race/finish_trigger.h"

#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void FinishTrigger::describe(TypeInfo<FinishTrigger>& t) {
    t.field("finishMenu", &FinishTrigger::finishMenu);
}

void FinishTrigger::OnTriggerEnter(Collider* other) {
    if (other != nullptr && other->CompareTag("Player") && finishMenu) {
        finishMenu->SetActive(true);
    }
}

} // namespace sudsy
