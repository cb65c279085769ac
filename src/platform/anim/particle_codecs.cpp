/*
 * Reads number ranges and bursts from scene JSON, checking the whole value before assigning, so a
 * rejected one reports an error and leaves `out` untouched.
 */
#include "platform/anim/particle_codecs.h"

namespace sudsy {

void FieldCodec<FloatRange>::Load(FloatRange& out, const Json& j, LoadContext& ctx) {
    if (j.is_number() && FitsFloat(j)) {
        out = FloatRange(j.get<float>());
        return;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number() || !FitsFloat(j[0]) ||
        !FitsFloat(j[1])) {
        ctx.Error("expected a number or [min, max], got " + j.dump());
        return;
    }
    const FloatRange range(j[0].get<float>(), j[1].get<float>());
    // Equal ends pass: [2, 2] is accepted, [3, 2] is not.
    if (range.min > range.max) {
        ctx.Error("expected [min, max] with min <= max, got " + j.dump());
        return;
    }
    out = range;
}

void FieldCodec<ParticleBurst>::Load(ParticleBurst& out, const Json& j, LoadContext& ctx) {
    // The size test refuses extra keys. The order matters: both keys must be known to exist before
    // indexing, since a const JSON object may not be indexed by a missing key.
    const bool shaped = j.is_object() && j.size() == 2 && j.contains("time") && j.contains("count") &&
                        j["time"].is_number() && FitsFloat(j["time"]) && FitsInt(j["count"]);
    if (!shaped || j["time"].get<float>() < 0.0f || j["count"].get<int>() < 0) {
        ctx.Error("expected {\"time\": seconds >= 0, \"count\": particles >= 0}, got " + j.dump());
        return;
    }
    out.time = j["time"].get<float>();
    out.count = j["count"].get<int>();
}

} // namespace sudsy
