#pragma once

#include "activities/cleaning/clean_tool.h"

namespace sudsy {

// The cleaning tool that waits undraggable until shown, then points an arrow at its first piece and switches on
// enableObjs; it leans to rotZ while dragged, shows endSpr and plays the reveal sound when finished, and is
// dropped on the first paste piece in the shampoo way.
class CleanToolSetup : public CleanTool {
public:
    CleanToolSetup() : CleanTool(Variant::Setup) {}
    static void describe(TypeInfo<CleanToolSetup>& t);
};

} // namespace sudsy
