/*
 * Ties the race's component classes to string names in the type registry. The names repeat the
 * class names letter for letter, including the lower-case "flag" and "cloude".
 */
#include "race/register_race.h"

#include "platform/reflect/type_registry.h"
#include "race/bike_collider.h"
#include "race/camera_controller.h"
#include "race/car_controller.h"
#include "race/cloud_mover.h"
#include "race/cloude.h"
#include "race/coins.h"
#include "race/finish_trigger.h"
#include "race/flag.h"
#include "race/game_over.h"
#include "race/hurdle.h"
#include "race/hurdle_manager.h"
#include "race/level_manager.h"
#include "race/rotate.h"
#include "race/round_hurdle_controller.h"
#include "race/wheels.h"

namespace sudsy {

// A new race component needs its header included above and an entry here; the selection components
// have their own list in register_selection.
void register_race(TypeRegistry& registry) {
    // The string is independent of the class, so renaming a class leaves its registered name as it
    // was. Change a string only together with whatever looks the component up by it.
    registry.add<CarController>("CarController");
    registry.add<Wheels>("Wheels");
    registry.add<LevelManager>("LevelManager");
    registry.add<BikeCollider>("BikeCollider");
    registry.add<Coins>("Coins");
    registry.add<flag>("flag");
    registry.add<GameOver>("GameOver");
    registry.add<FinishTrigger>("FinishTrigger");
    registry.add<Hurdle>("Hurdle");
    registry.add<HurdleManager>("HurdleManager");
    registry.add<RoundHurdleController>("RoundHurdleController");
    registry.add<Rotate>("Rotate");
    registry.add<CloudMover>("CloudMover");
    registry.add<cloude>("cloude");
    registry.add<CameraController>("CameraController");
}

} // namespace sudsy
