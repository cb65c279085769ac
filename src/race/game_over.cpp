/*
 * Reports a crash to the level manager when this trigger meets the ground; until the manager has
 * set its instance, a contact does nothing.
 */
#include "race/game_over.h"

#include "platform/physics/collider2d.h"
#include "platform/reflect/type_registry.h"
#include "race/level_manager.h"

namespace sudsy {

void GameOver::describe(TypeInfo<GameOver>&) {}

void GameOver::OnTriggerEnter2D(Collider2D* other) {
    if (other != nullptr && other->CompareTag("Ground") && LevelManager::Instance) {
        LevelManager::Instance->GameOver();
    }
}

} // namespace sudsy
