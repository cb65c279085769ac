/*
 * Registers soundIndex and EndDrag on top of what DescribeCooker binds, and passes the end of a
 * drag on as Drop(true).
 */
#include "activities/tools/stove_setup.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"

namespace sudsy {

void StoveSetup::describe(TypeInfo<StoveSetup>& t) {
    DescribeCooker(t);
    t.field("soundIndex", &StoveSetup::soundIndex).method("EndDrag", &StoveSetup::EndDrag);
}

void StoveSetup::EndDrag() {
    Drop(true);
}

} // namespace sudsy
