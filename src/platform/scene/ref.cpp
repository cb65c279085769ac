/*
 * Backs empty references: one function logs their use, the other supplies the object that calls
 * land on instead.
 */
#include "platform/scene/ref.h"

#include <set>
#include <string>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy::detail {

void ReportEmptyRef(const std::type_info& type) {
    static std::set<std::string>* reported = new std::set<std::string>();
    const std::string name = TypeRegistry::DemangledName(type);
    // insert().second is true only for a name not seen before.
    if (reported->insert(name).second) {
        Log::Error("Used an empty or destroyed reference to " + name + "; the call does nothing");
    }
}

GameObject* InertGameObject() {
    // Belongs to no world and is shared by all empty GameObject references.
    static GameObject* inert = new GameObject(nullptr, "(empty reference)");
    return inert;
}

} // namespace sudsy::detail
