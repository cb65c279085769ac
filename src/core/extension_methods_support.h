#pragma once

// Shared checks of the scene-object helpers of ExtensionMethods (not for other users).
#include <string>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace sudsy::extension_detail {

// obj when it is a live object; nullptr (logged at debug level) otherwise.
inline GameObject* Live(const char* member, GameObject* obj, const char* name = "obj") {
    if (obj && !obj->IsInert()) {
        return obj;
    }
    Log::Debug(std::string("ExtensionMethods.") + member + ": " + name + " is missing; nothing done");
    return nullptr;
}

// The component C of a live obj; nullptr (logged at debug level) when obj or the component is missing.
template <class C> C* Need(const char* member, GameObject* obj, const char* component) {
    if (!Live(member, obj)) {
        return nullptr;
    }
    C* found = obj->GetComponent<C>();
    if (!found) {
        Log::Debug(std::string("ExtensionMethods.") + member + ": '" + obj->Path() + "' has no " + component +
                   "; nothing done");
    }
    return found;
}

} // namespace sudsy::extension_detail
