/*
 * Gives the type registry the physics components, several with checks of their authored values,
 * and teaches the scene loader the "layer" key. The checks add messages to a list and change
 * nothing, so one component can report more than one problem. register_physics is the entry point;
 * the other functions are callbacks or helpers for it.
 */
#include "platform/physics/register_physics.h"

#include "platform/data/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d_settings.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

// "layer": a number 0..31 or one of the named layers.
void LoadLayerKey(GameObject& object, const nlohmann::json& json, LoadContext& ctx) {
    // The JSON library does not count 3.0 as an integer, so it ends in the error below, as do 32
    // and unknown names; the object's layer is then left alone.
    if (json.is_number_integer() && json.get<int>() >= 0 && json.get<int>() <= 31) {
        object.SetLayer(json.get<int>());
        return;
    }
    if (json.is_string()) {
        const std::string name = json.get<std::string>();
        if (name == "Default" || name == "Ignore Raycast") {
            object.SetLayer(name == "Default" ? 0 : 2);
            return;
        }
    }
    ctx.Error("expected a layer 0..31, \"Default\" or \"Ignore Raycast\", got " + json.dump());
}

template <class T> void AddCollider(TypeRegistry& registry, const char* name) {
    TypeInfo<T>& type = registry.add<T>(name);
    registry.inherit<T, Collider2D>(type);
    // The cast relies on T deriving from Collider2D. DataProblem is virtual, so each shape judges
    // its own data, and an empty string means there is nothing to report.
    type.check = [](const Component& component, std::vector<std::string>& problems) {
        if (std::string problem = static_cast<const Collider2D&>(component).DataProblem(); !problem.empty()) {
            problems.push_back(problem);
        }
    };
}

void CheckJointBodies(const Component& component, std::vector<std::string>& problems) {
    const auto& joint = static_cast<const WheelJoint2D&>(component);
    // Null is tested first: on an object without a Rigidbody2D, a missing connected body would
    // otherwise equal the missing own body and give the wrong message.
    if (joint.ConnectedBody() == nullptr) {
        problems.push_back("the joint has no connected body");
    } else if (joint.ConnectedBody() == joint.GetGameObject().GetComponent<Rigidbody2D>()) {
        problems.push_back("the joint is connected to its own body");
    }
    // Tested apart from the bodies, so a joint can report both a body problem and this one.
    if (joint.SuspensionFrequency() <= 0.0f) {
        problems.push_back("suspensionFrequency must be above 0");
    }
}

void CheckBody(const Component& component, std::vector<std::string>& problems) {
    // Written as a negated comparison so that a NaN mass fails too; "mass <= 0" would let it
    // through.
    if (!(static_cast<const Rigidbody2D&>(component).Mass() > 0.0f)) {
        problems.push_back("mass must be above 0");
    }
}

} // namespace

void register_physics(TypeRegistry& registry) {
    registry.add<Rigidbody2D>("Rigidbody2D").check = CheckBody;
    registry.add<Collider2D>("Collider2D");
    AddCollider<BoxCollider2D>(registry, "BoxCollider2D");
    AddCollider<CircleCollider2D>(registry, "CircleCollider2D");
    AddCollider<PolygonCollider2D>(registry, "PolygonCollider2D");
    AddCollider<EdgeCollider2D>(registry, "EdgeCollider2D");
    // Its own body must be on its object itself; "needs" would also accept a parent's, which the joint does not use.
    registry.add<WheelJoint2D>("WheelJoint2D").check = [](const Component& component,
                                                          std::vector<std::string>& problems) {
        // The check goes on after this message, so the remaining joint problems are reported in
        // the same pass.
        if (component.GetGameObject().GetComponent<Rigidbody2D>() == nullptr) {
            problems.push_back("the joint's object has no Rigidbody2D");
        }
        CheckJointBodies(component, problems);
    };
    registry.add<Collider>("Collider");
    registry.inherit<BoxCollider, Collider>(registry.add<BoxCollider>("BoxCollider"));
    registry.add<Physics2DSettings>("Physics2DSettings");
    // The layer belongs to the object and not to a component, so it is registered with the loader
    // instead of as a field of a type.
    SceneLoader::RegisterObjectKey("layer", LoadLayerKey);
}

} // namespace sudsy
