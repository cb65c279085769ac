#include "activities/tools/stove_setup.h"

namespace sudsy {

void StoveSetup::describe(TypeInfo<StoveSetup>& t) {
    DescribeCooker(t);
    t.field("soundIndex", &StoveSetup::soundIndex).method("EndDrag", &StoveSetup::EndDrag);
}

void StoveSetup::EndDrag() {
    Drop(true);
}

} // namespace sudsy
