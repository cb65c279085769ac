#include "race/register_race.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_race(TypeRegistry&) {}

} // namespace sudsy
