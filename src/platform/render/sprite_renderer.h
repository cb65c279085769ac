#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/scene/color.h"

namespace sudsy {

// Draws a sprite in the world at its transform's position, rotation and scale: the sprite is its pixel size
// / pixels per unit big (a 250 x 100 picture at 100 is 2.5 x 1 units at scale 1) and sits on its pivot.
// Flips mirror it about the pivot. The colour tints (multiplies) it.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;

    static void describe(TypeInfo<SpriteRenderer>& t);

    // World corners of the drawn sprite: bottom-left, top-left, top-right, bottom-right (after flips, so corner 0
    // is where the picture's bottom-left lands). All at the transform's position without a sprite.
    std::array<glm::vec3, 4> WorldCorners() const;
    void Draw(const RenderContext& context) const override;
};

} // namespace sudsy
