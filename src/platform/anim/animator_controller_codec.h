#pragma once

#include <memory>
#include <string>

#include "platform/reflect/field_codec.h"

namespace sudsy {

class AnimatorController;

// Animator controllers in scene data are asset paths ("anim/settings_row.json"), or null for none. Files are read
// once per engine while any animator holds them. A missing or malformed file, or a bad controller, is an error of
// the scene naming the path and the place in the file; validation reads the file the same way (sprite keys are
// checked without a renderer).
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> : PlainCopy<std::shared_ptr<const AnimatorController>> {
    static std::string Name() { return "animator controller"; }
    static void Load(std::shared_ptr<const AnimatorController>& out, const Json& j, LoadContext& ctx);
};

} // namespace sudsy
