#pragma once

#include <memory>
#include <vector>

#include <box2d/b2_shape.h>

namespace sudsy {

// The Box2D shapes one collider is made of (a concave outline gives several), in its body's frame.
using ShapeList = std::vector<std::unique_ptr<b2Shape>>;

} // namespace sudsy
