/*
 * Fills one registry with the activity types, cleaning first and then the tools.
 */
#include "activities/register_activities.h"

#include "activities/cleaning/register_cleaning.h"
#include "activities/tools/register_tools.h"

namespace sudsy {

void register_activities(TypeRegistry& registry) {
    register_cleaning(registry);
    register_tools(registry);
}

} // namespace sudsy
