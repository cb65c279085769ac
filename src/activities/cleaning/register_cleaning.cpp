/*
 * Adds CleaningManager to the given type registry under the name "CleaningManager".
 */
#include "activities/cleaning/register_cleaning.h"

#include "activities/cleaning/cleaning_manager.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_cleaning(TypeRegistry& registry) { registry.add<CleaningManager>("CleaningManager"); }

} // namespace sudsy
