#include "race/register_race.h"

#include "platform/reflect/type_registry.h"
#include "race/car_controller.h"
#include "race/wheels.h"

namespace sudsy {

void register_race(TypeRegistry& registry) {
    registry.add<CarController>("CarController");
    registry.add<Wheels>("Wheels");
}

} // namespace sudsy
