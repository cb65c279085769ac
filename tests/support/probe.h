/*
 * Records what the engine does to a component. Callbacks and named calls go through Note(), which
 * appends to one static journal, so a single list shows the order across several objects. Frame
 * callbacks would flood it: Update and LateUpdate write only while logUpdates is set, and
 * FixedUpdate is just counted. Nothing here empties the journal, so entries stay in it from one
 * test to the next until a test clears it.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/event.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace sudsy::test {

// A component that writes every engine callback and every call by name into one shared journal,
// as "<object>.<Callback>", so tests can check the order of things.
class Probe : public Component {
public:
    static std::vector<std::string>& Journal();

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (logUpdates) {
            Note("Update");
        }
    }
    void LateUpdate() override {
        if (logUpdates) {
            Note("LateUpdate");
        }
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() { Note("Ping"); }
    // Keeps the value as well as the entry: Take(3) on an object named Bike sets received to 3 and
    // writes "Bike.Take(3)".
    void Take(int value) {
        received = value;
        Note("Take(" + std::to_string(value) + ")");
    }
    void Say(std::string text) { Note("Say(" + text + ")"); }
    void Fail() { throw std::out_of_range("index 9 of 4"); }

    void Note(const std::string& what) { Journal().push_back(GetGameObject().Name() + "." + what); }

    // Lists what can be reached by name. The counters, received and logUpdates are left out, so
    // tests use them directly in C++.
    static void describe(TypeInfo<Probe>& t) {
        t.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("flag", &Probe::flag)
            .field("target", &Probe::target)
            .field("partner", &Probe::partner)
            .field("items", &Probe::items)
            .field("onDone", &Probe::onDone)
            .method("Ping", &Probe::Ping)
            .method("Take", &Probe::Take)
            .method("Say", &Probe::Say)
            .method("Fail", &Probe::Fail);
    }

    int count = 0;
    float speed = 1.5f;
    std::string label;
    bool flag = false;
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<Ref<GameObject>> items;
    Event onDone;

    // Stays -1 until the first Take().
    int received = -1;
    int updates = 0;
    int fixedUpdates = 0;
    bool logUpdates = false;
};

// Registers the test types once (TestWorld registers the game's).
void RegisterProbe();

} // namespace sudsy::test
