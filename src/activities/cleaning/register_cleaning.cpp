#include "activities/cleaning/register_cleaning.h"

#include "activities/cleaning/clean_control.h"
#include "activities/cleaning/clean_tool_control.h"
#include "activities/cleaning/clean_tool_setup.h"
#include "activities/cleaning/cleaning_manager.h"
#include "activities/cleaning/drag_and_drop_manager.h"
#include "activities/cleaning/drag_and_drop_with_tool_manager.h"
#include "activities/cleaning/dustbin_cleanup.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_cleaning(TypeRegistry& registry) {
    registry.add<CleaningManager>("CleaningManager");
    registry.add<CleanToolControl>("CleanToolControl");
    registry.add<CleanToolSetup>("CleanToolSetup");
    registry.add<CleanControl>("CleanControl");
    registry.add<DragAndDropManager>("DragAndDropManager");
    registry.add<DustbinCleanup>("DustbinCleanup");
    registry.add<DragAndDropWithToolManager>("DragAndDropWithToolManager");
}

} // namespace sudsy
