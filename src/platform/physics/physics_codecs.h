#pragma once

#include "platform/physics/physics_types.h"
#include "platform/reflect/field_codec.h"

namespace sudsy {

// How the physics' own field types are written in scene files.
template <> struct FieldCodec<RigidbodyType2D, void> : PlainCopy<RigidbodyType2D> {
    static std::string Name() { return "body type"; }
    static void Load(RigidbodyType2D& out, const Json& j, LoadContext& ctx);
};

template <> struct FieldCodec<CenterOfMass2D, void> : PlainCopy<CenterOfMass2D> {
    static std::string Name() { return "vector2"; }
    static void Load(CenterOfMass2D& out, const Json& j, LoadContext& ctx);
};

} // namespace sudsy
