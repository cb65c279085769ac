#pragma once

#include "activities/cleaning/clean_tool.h"

namespace sudsy {

// The cleaning tool that keeps its own drag from the start, turns upright (z 0) while rubbing and, put away by
// isLastHide, hides the object that was dragged. The bottle of the shampoo way is dropped on shamppastParent.
class CleanToolControl : public CleanTool {
public:
    CleanToolControl() : CleanTool(Variant::Control) {}
    static void describe(TypeInfo<CleanToolControl>& t);
};

} // namespace sudsy
