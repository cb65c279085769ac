#pragma once

class b2World;

namespace sudsy {

struct RenderContext;

// Outlines every shape of the world (yellow triggers, green fixed, blue kinematic, orange moving, grey asleep or
// not simulated), every joint (cyan: anchor to anchor and the suspension axis) and every touching contact point
// (red), through the main camera.
void DrawPhysicsDebug(b2World& world, const RenderContext& context);

} // namespace sudsy
