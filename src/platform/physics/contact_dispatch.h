#pragma once

#include <functional>

#include "platform/scene/object.h"

namespace sudsy {

class Component;

// Hands a contact callback to the components of one object, after the physics step. Each component is looked up
// by its handle just before its call and `stillValid` is asked again, so a callback may destroy, disable or
// re-parent anything (the other side included) and the calls after it see that. An exception ends that one call
// with a logged error.
void DispatchContact(ObjectHandle receiver, const char* step, const std::function<bool()>& stillValid,
                     const std::function<void(Component&)>& call);

} // namespace sudsy
