#pragma once

#include <vector>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class CarController;

// Sets a bike's motor power and top speed from its upgrade tables when it wakes, by the stored levels "Engine" and
// "Speed" followed by carID. Put it before the bike in the scene: the bike adds the upgrade screen's "speed" to
// the motor power when it wakes itself. A stored level outside a table falls back to the nearest row (logged).
class UpgradeLoader : public Component {
public:
    static void describe(TypeInfo<UpgradeLoader>& t);

    int carID = 0;
    Ref<CarController> carController;
    std::vector<float> engineUpgrade;
    std::vector<float> speedUpgrade;
    // Not used.
    std::vector<float> rotateUpgrade;
    std::vector<float> fuelUpgrade;
    bool debug = false;

    void Awake() override;
};

} // namespace sudsy
