/*
 * Draws the state of a b2World as coloured quads over the camera picture. DrawPhysicsDebug walks
 * Box2D's own linked lists of bodies, joints and contacts; DrawFixture turns a shape into line
 * segments in world space, and Pen maps them to device space and draws them. Line width and dot
 * size are set after that mapping, so they stay the same at any zoom. Nothing here changes the
 * world.
 */
#include "platform/physics/physics_debug_draw.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include "platform/render/camera_view.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer.h"

namespace sudsy {
namespace {

constexpr float kLineWidth = 2.0f;

class Pen {
public:
    explicit Pen(const RenderContext& context) : m_context(context) {}

    void Line(const b2Vec2& a, const b2Vec2& b, const Color& color) const {
        const glm::vec2 p = m_context.view.WorldToDevice({a.x, a.y, 0.0f});
        const glm::vec2 q = m_context.view.WorldToDevice({b.x, b.y, 0.0f});
        glm::vec2 d = q - p;
        const float length = glm::length(d);
        // The next step divides by the length, so a segment that shrinks to a point is dropped.
        if (length < 1e-3f) {
            return;
        }
        // Half the line width, at right angles to the segment. From (0, 0) to (10, 0) n is (0, 1),
        // and the corners run round a strip 2 high.
        const glm::vec2 n = glm::vec2(-d.y, d.x) / length * (kLineWidth * 0.5f);
        Quad quad{{p + n, q + n, q - n, p - n}};
        m_context.device.DrawQuad(nullptr, {}, quad, color);
    }

    // `pixels` is half the side: 3 gives a 6 by 6 square centred on the point.
    void Dot(const b2Vec2& at, float pixels, const Color& color) const {
        const glm::vec2 p = m_context.view.WorldToDevice({at.x, at.y, 0.0f});
        m_context.device.DrawQuad(nullptr, {}, Quad::FromRect({p.x - pixels, p.y - pixels, 2 * pixels, 2 * pixels}),
                                  color);
    }

private:
    // Held by reference, so a Pen must not outlive the context it was made from.
    const RenderContext& m_context;
};

Color ColourOf(const b2Body& body, const b2Fixture& fixture) {
    // Tested first, so a trigger stays yellow whether its body sleeps or is disabled.
    if (fixture.IsSensor()) {
        return {1.0f, 0.85f, 0.1f, 1.0f};
    }
    // Sleep greys dynamic bodies alone; a kinematic body at rest keeps its blue.
    if (!body.IsEnabled() || (body.GetType() == b2_dynamicBody && !body.IsAwake())) {
        return {0.6f, 0.6f, 0.6f, 1.0f};
    }
    switch (body.GetType()) {
    case b2_staticBody:
        return {0.3f, 0.9f, 0.4f, 1.0f};
    case b2_kinematicBody:
        return {0.4f, 0.6f, 1.0f, 1.0f};
    default:
        return {1.0f, 0.5f, 0.2f, 1.0f};
    }
}

void DrawFixture(const Pen& pen, const b2Body& body, const b2Fixture& fixture) {
    const b2Transform& xf = body.GetTransform();
    const Color colour = ColourOf(body, fixture);
    const b2Shape* shape = fixture.GetShape();
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        // The circle's centre is in body space and may lie off the origin, so the whole transform
        // applies, not just the position.
        const b2Vec2 centre = b2Mul(xf, circle->m_p);
        constexpr int kSegments = 24;
        b2Vec2 previous = centre + circle->m_radius * b2Vec2(1.0f, 0.0f);
        for (int i = 1; i <= kSegments; ++i) {
            // Steps of 15 degrees: i = 6 is at 90, and i = 24 comes back to the starting point and
            // closes the outline.
            const float a = 2.0f * b2_pi * static_cast<float>(i) / kSegments;
            const b2Vec2 next = centre + circle->m_radius * b2Vec2(std::cos(a), std::sin(a));
            pen.Line(previous, next, colour);
            previous = next;
        }
        // A spoke shows how the circle turns.
        pen.Line(centre, centre + circle->m_radius * b2Mul(xf.q, b2Vec2(1.0f, 0.0f)), colour);
        break;
    }
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < polygon->m_count; ++i) {
            // The modulo joins the last vertex to the first: four vertices give 0-1, 1-2, 2-3 and
            // 3-0.
            pen.Line(b2Mul(xf, polygon->m_vertices[i]), b2Mul(xf, polygon->m_vertices[(i + 1) % polygon->m_count]),
                     colour);
        }
        break;
    }
    case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(shape);
        pen.Line(b2Mul(xf, edge->m_vertex1), b2Mul(xf, edge->m_vertex2), colour);
        break;
    }
    case b2Shape::e_chain: {
        const auto* chain = static_cast<const b2ChainShape*>(shape);
        // No wrap here: a chain may be open, and Box2D stores a closed loop with its first vertex
        // repeated at the end.
        for (int i = 0; i + 1 < chain->m_count; ++i) {
            pen.Line(b2Mul(xf, chain->m_vertices[i]), b2Mul(xf, chain->m_vertices[i + 1]), colour);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

void DrawPhysicsDebug(b2World& world, const RenderContext& context) {
    const Pen pen(context);
    for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            DrawFixture(pen, *body, *fixture);
        }
    }
    const Color jointColour{0.2f, 0.9f, 0.9f, 1.0f};
    for (b2Joint* joint = world.GetJointList(); joint != nullptr; joint = joint->GetNext()) {
        const b2Vec2 a = joint->GetAnchorA();
        const b2Vec2 b = joint->GetAnchorB();
        pen.Line(joint->GetBodyA()->GetPosition(), a, jointColour);
        pen.Line(a, b, jointColour);
        if (joint->GetType() == e_wheelJoint) {
            const auto* wheel = static_cast<const b2WheelJoint*>(joint);
            // An axis is a direction, so body A's rotation applies but not its position. The line
            // drawn from it is one world unit long, centred on anchor A.
            const b2Vec2 axis = b2Mul(joint->GetBodyA()->GetTransform().q, wheel->GetLocalAxisA());
            pen.Line(a - 0.5f * axis, a + 0.5f * axis, jointColour);
        }
        pen.Dot(b, 3.0f, jointColour);
    }
    const Color contactColour{1.0f, 0.15f, 0.15f, 1.0f};
    for (const b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
        // Box2D lists a contact as soon as two bounding boxes overlap, so pairs that do not touch
        // are left out; sensors produce no contact points.
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
            continue;
        }
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The world manifold has room for two points, but just the first pointCount are filled in.
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            pen.Dot(manifold.points[i], 3.0f, contactColour);
        }
    }
}

} // namespace sudsy
