#pragma once

#include <string>

#include "platform/anim/particle_types.h"
#include "platform/reflect/field_codec.h"

namespace sudsy {

// How the particle system's own field types are written in scene files.
template <> struct FieldCodec<FloatRange> : PlainCopy<FloatRange> {
    static std::string Name() { return "number or [min, max]"; }
    static void Load(FloatRange& out, const Json& j, LoadContext& ctx);
};

template <> struct FieldCodec<ParticleBurst> : PlainCopy<ParticleBurst> {
    static std::string Name() { return "burst {time, count}"; }
    static void Load(ParticleBurst& out, const Json& j, LoadContext& ctx);
};

} // namespace sudsy
