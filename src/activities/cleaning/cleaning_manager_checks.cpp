/*
 * Checks the configured indices and group sizes that Start and the cleaning stage rely on, and
 * reports each problem to the ConfigCheck. It changes nothing in the component and carries on
 * after a problem, so one run can report several.
 */
#include "activities/cleaning/cleaning_manager.h"
#include "platform/data/config_check.h"
#include "platform/reflect/config_index.h"

namespace sudsy {

void CleaningManager::validate(const CleaningManager& c, ConfigCheck& check) {
    // Tools are handed out by the digits of cleaningOrder.
    for (const char digit : c.cleaningOrder) {
        if (digit < '0' || digit > '9') {
            check.Problem("cleaningOrder", std::string("'") + digit + "' is not a tool number");
            continue;
        }
        check.Index("cleaningOrder", "tool", digit - '0', "CleanObjects", c.CleanObjects.size());
        if (c.isIconClean) {
            check.Index("cleaningOrder", "tool", digit - '0', "cleanIconBtn", c.cleanIconBtn.size());
        }
    }
    // Each target has its group size in dragItemsSeperator; the groups must hold every drag item.
    if (!c.DragHit.empty()) {
        // Checking the last target covers those before it: three targets ask for index 2, so three
        // sizes are needed.
        check.Index("DragHit", "target", static_cast<long long>(c.DragHit.size()) - 1, "dragItemsSeperator",
                    c.dragItemsSeperator.size());
    }
    int items = 0;
    for (std::size_t k = 0; k < c.DragHit.size() && k < c.dragItemsSeperator.size(); ++k) {
        int size = 0;
        if (ParseConfigInt(c.dragItemsSeperator[k], size)) {
            items += size;
        } else {
            check.WholeNumber("dragItemsSeperator[" + std::to_string(k) + "]", c.dragItemsSeperator[k]);
        }
    }
    // Spare room is accepted, a shortage is not: sizes 2 and 3 hold five items, so a sixth is
    // reported. An unreadable size adds nothing to the sum.
    if (!c.DragHit.empty() && static_cast<std::size_t>(items) < c.DragObjects.size()) {
        check.Problem("dragItemsSeperator", "its groups hold " + std::to_string(items) +
                                                " items, but DragObjects has " + std::to_string(c.DragObjects.size()));
    }
}

} // namespace sudsy
