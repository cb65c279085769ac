/*
 * Gives the physics tests short builders for bodies, colliders and ground, a fixed stepper and a
 * recorder for contact callbacks. The builders add a component to an object, set its values and
 * return a plain pointer for further tuning; a body gets no shape until a collider is added to it.
 * While StepPhysics advances the world, each ContactJournal turns its object's callbacks into text
 * in one list shared by all journals.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "support/test_world.h"

namespace sudsy::test {

// Frames of exactly one physics step each.
inline void StepPhysics(TestWorld& w, int steps = 1) {
    // One step a frame holds at time scale 1; at 0.5, 20 frames make only 10 steps.
    w.Step(steps, 0.02);
}

inline GameObject* MakeBody(TestWorld& w, const std::string& name, glm::vec2 position,
                            RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* object = w.Create(name);
    // Placed before the Rigidbody2D is added, so the body is never created at the origin first.
    object->GetTransform().SetLocalPosition({position, 0.0f});
    object->AddComponent<Rigidbody2D>()->SetBodyType(type);
    return object;
}

inline BoxCollider2D* AddBox(GameObject* object, glm::vec2 size, bool trigger = false) {
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

inline CircleCollider2D* AddCircle(GameObject* object, float radius) {
    auto* circle = object->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    return circle;
}

// A flat ground line from x -50 to 50 at height `y`, with no body of its own.
inline EdgeCollider2D* MakeGround(TestWorld& w, float y, float friction = 0.4f) {
    GameObject* ground = w.Create("Ground");
    ground->SetTag("Ground");
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    // The points are local, but the object stays at the origin, so `y` is also the world height.
    edge->SetPoints({{-50.0f, y}, {50.0f, y}});
    edge->SetFriction(friction);
    return edge;
}

// Writes every contact callback of its object into one journal: "Name.TriggerEnter(tag)",
// "Name.CollisionExit(tag)", "Name.Enter3D(tag)". `onEnter` runs after the note on every enter.
class ContactJournal : public Component {
public:
    // Lives as long as the test program and is not emptied here, so a test clears it before
    // counting afresh.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Compares whole lines: "Box.TriggerEnter(Ground)" does not count for "Box.TriggerEnter".
    static int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : Lines()) {
            n += l == line;
        }
        return n;
    }

    bool logStay = false;
    std::function<void(Component& self, Collider2D* other)> onEnter;

    void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", other, true); }
    void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay", other, false); }
    void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other, false); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", c.otherCollider, true); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c.otherCollider, false); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.otherCollider, false); }
    // Writes its line directly because Note takes a Collider2D; `onEnter` is therefore not run for
    // 3D contacts.
    void OnTriggerEnter(Collider* other) override {
        Lines().push_back(GetGameObject().Name() + ".Enter3D(" + (other ? other->Tag() : "?") + ")");
    }

private:
    void Note(const std::string& what, Collider2D* other, bool enter) {
        if (what.find("Stay") != std::string::npos && !logStay) {
            return;
        }
        // Written before the callback, so the line is kept whatever `onEnter` does to the scene. A
        // null collider is noted as "?".
        Lines().push_back(GetGameObject().Name() + "." + what + "(" + (other ? other->Tag() : "?") + ")");
        if (enter && onEnter) {
            onEnter(*this, other);
        }
    }
};

} // namespace sudsy::test
