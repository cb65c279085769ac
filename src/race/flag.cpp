/*
 * Switches a flag between a small and a large look by its scale and by which children are active.
 * The children are found by position (the first, that one's own first, and the second), so their
 * order in the scene matters.
 */
#include "race/flag.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

// Gives null past the last child, which SetActive below accepts, so a flag with fewer children
// skips that step. The index must not be negative.
GameObject* Child(const Transform& t, int index) {
    return index < t.ChildCount() ? &t.Children()[static_cast<std::size_t>(index)]->GetGameObject() : nullptr;
}

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace

void flag::describe(TypeInfo<flag>&) {}

void flag::Start() {
    GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    if (GameObject* first = Child(GetTransform(), 0)) {
        SetActive(Child(first->GetTransform(), 0), false);
    }
    SetActive(Child(GetTransform(), 1), false);
}

void flag::OnTriggerEnter2D(Collider2D* other) {
    if (other == nullptr || !other->CompareTag("Player")) {
        return;
    }
    if (auto* sound = GetGameObject().GetComponent<AudioSource>()) {
        sound->Play();
    }
    // Three times the starting size, with x still negative so that the flag stays mirrored.
    GetTransform().SetLocalScale({-3.0f, 3.0f, 3.0f});
    GameObject* first = Child(GetTransform(), 0);
    // Start leaves this child as it was set up, so it is switched on here in case it began
    // inactive.
    SetActive(first, true);
    if (first != nullptr) {
        SetActive(Child(first->GetTransform(), 0), true);
    }
    SetActive(Child(GetTransform(), 1), true);
    if (Camera* camera = Camera::Main()) {
        // The music is found through the camera's name, so the source that stops is the one on
        // whichever object that name finds.
        if (GameObject* music = GameObject::Find(camera->GetGameObject().Name())) {
            if (auto* source = music->GetComponent<AudioSource>()) {
                source->Stop();
            }
        }
    }
}

} // namespace sudsy
