#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/affine2.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_list.h"
#include "platform/scene/component.h"

class b2Body;
class b2Fixture;

namespace sudsy {

template <class T> class TypeInfo;

// The base of the 2D colliders: a shape on its own object, moving with the body it belongs to, which is its own
// object's or the nearest parent's Rigidbody2D; without one it stays fixed in the world where its object is.
// Sizes are in the object's own units (its scale and its parents' apply), `offset` shifts the shape in them.
//
// Configured fields: offset [x, y], isTrigger (senses overlaps and lets everything through), friction (0.4) and
// bounciness (0: none, 1: bounces back as fast); two touching colliders use sqrt(friction1 * friction2) and the
// larger bounciness. Disabling the component (or its object) takes the shape out of the world at once; touching
// colliders get their exit callbacks after the next physics step.
class Collider2D : public Component {
public:
    static void describe(TypeInfo<Collider2D>& t);

    glm::vec2 Offset() const { return m_offset; }
    void SetOffset(glm::vec2 offset);
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);
    // The tag of the collider's object (what contact callbacks compare).
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // The body this collider moves with, or nullptr for one fixed in the world. Known once the collider is in the
    // world (after the next physics step or query).
    Rigidbody2D* AttachedRigidbody() const { return m_attached.get(); }
    // Whether it is in the physics world now, with at least one shape.
    bool IsInWorld() const { return !m_fixtures.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Adds the Box2D shapes of this collider, mapped by `toBody` into its body's frame. Returns false, after
    // logging why, when its data make no shape (a zero size, a crossed outline).
    virtual bool MakeShapes(const Affine2& toBody, ShapeList& shapes) const = 0;
    // What is wrong with the authored data for the scene validator, or empty.
    virtual std::string DataProblem() const { return {}; }

protected:
    // The shape changed: it is rebuilt before the next physics step.
    void MarkShapeChanged() { m_shapeChanged = true; }
    // Authored points shifted by the offset and mapped into the body's frame, with points Box2D would weld dropped.
    std::vector<glm::vec2> MapPoints(const std::vector<glm::vec2>& points, const Affine2& toBody, bool closed) const;

private:
    friend class PhysicsService;

    glm::vec2 m_offset{0.0f};
    bool m_isTrigger = false;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;

    // Kept by the physics service.
    int m_slot = -1;
    std::vector<b2Fixture*> m_fixtures;
    // The body the fixtures are on; owned here when the collider has no Rigidbody2D.
    b2Body* m_body = nullptr;
    b2Body* m_ownStaticBody = nullptr;
    Ref<Rigidbody2D> m_attached;
    Affine2 m_toBody;
    bool m_shapeChanged = true;
    bool m_refused = false;
};

} // namespace sudsy
