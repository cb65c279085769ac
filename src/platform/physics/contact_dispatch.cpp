#include "platform/physics/contact_dispatch.h"

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace sudsy {

void DispatchContact(ObjectHandle receiver, const char* step, const std::function<bool()>& stillValid,
                     const std::function<void(Component&)>& call) {
    auto* object = dynamic_cast<GameObject*>(Object::Resolve(receiver));
    if (object == nullptr || object->IsDestroying() || !object->ActiveInHierarchy()) {
        return;
    }
    // One buffer for every call (this runs for each touching pair every step); a nested dispatch appends after
    // the entries of the one that called it.
    static std::vector<ObjectHandle> handles;
    const std::size_t begin = handles.size();
    for (const auto& component : object->Components()) {
        handles.push_back(component->Handle());
    }
    const std::size_t end = handles.size();
    for (std::size_t i = begin; i < end; ++i) {
        auto* component = dynamic_cast<Component*>(Object::Resolve(handles[i]));
        if (component == nullptr || component->IsDestroying() || !component->IsActiveAndEnabled() || !stillValid()) {
            continue;
        }
        World::Guard(*component, step, [&] { call(*component); });
    }
    handles.resize(begin);
}

} // namespace sudsy
