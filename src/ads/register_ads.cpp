#include "ads/register_ads.h"

#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_ads(TypeRegistry&) {}

} // namespace sudsy
