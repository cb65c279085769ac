/*
 * Reads the physics field types from scene JSON, reporting bad input through the LoadContext and
 * leaving the target as it was. A body type may be a number from 0 to 2 or an exact,
 * case-sensitive name.
 */
#include "platform/physics/physics_codecs.h"

namespace sudsy {

void FieldCodec<RigidbodyType2D, void>::Load(RigidbodyType2D& out, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
        out = static_cast<RigidbodyType2D>(j.get<int>());
        return;
    }
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (name == "Dynamic" || name == "Kinematic" || name == "Static") {
            out = name == "Dynamic"     ? RigidbodyType2D::Dynamic
                  : name == "Kinematic" ? RigidbodyType2D::Kinematic
                                        : RigidbodyType2D::Static;
            return;
        }
    }
    ctx.Error("expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + j.dump());
}

void FieldCodec<CenterOfMass2D, void>::Load(CenterOfMass2D& out, const Json& j, LoadContext& ctx) {
    // The vector codec reports failure by adding errors, so an unchanged count means success. The
    // true stored with the value makes ApplyMass use this centre instead of the shapes' own.
    const std::size_t before = ctx.errors.size();
    glm::vec2 value(0.0f);
    FieldCodec<glm::vec2>::Load(value, j, ctx);
    if (ctx.errors.size() == before) {
        out = {value, true};
    }
}

} // namespace sudsy
