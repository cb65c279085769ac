/*
 * Registers the selection components under names equal to their class names, separately from the
 * list in register_race; a new one needs its header and an entry here.
 */
#include "race/selection/register_selection.h"

#include "platform/reflect/type_registry.h"
#include "race/selection/selection.h"
#include "race/selection/settings_loader.h"
#include "race/selection/ui_manager.h"
#include "race/selection/upgrade_loader.h"

namespace sudsy {

void register_selection(TypeRegistry& registry) {
    registry.add<Selection>("Selection");
    registry.add<UIManager>("UIManager");
    registry.add<SettingsLoader>("SettingsLoader");
    registry.add<UpgradeLoader>("UpgradeLoader");
}

} // namespace sudsy
