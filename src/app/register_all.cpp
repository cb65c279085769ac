/*
 * Fills one registry by passing it through eight module functions in a fixed sequence, platform
 * and core first; a further module's types join them once its own function is called here too.
 */
#include "app/register_all.h"

#include "activities/register_activities.h"
#include "ads/register_ads.h"
#include "behaviours/register_behaviours.h"
#include "core/register_core.h"
#include "flow/register_flow.h"
#include "platform/register_platform.h"
#include "race/register_race.h"
#include "race/selection/register_selection.h"

namespace sudsy {

void RegisterAll(TypeRegistry& registry) {
    register_platform(registry);
    register_core(registry);
    register_flow(registry);
    register_activities(registry);
    register_race(registry);
    register_selection(registry);
    register_ads(registry);
    register_behaviours(registry);
}

} // namespace sudsy
