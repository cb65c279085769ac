#pragma once

#include <memory>
#include <string>

#include "platform/reflect/field_codec.h"
#include "platform/render/sprite.h"

namespace sudsy {

// Sprites in scene data are asset paths ("art/car.svg"), or null for none. Loading goes through the running render
// service's asset cache (one sprite per file); a missing or unreadable file, or no render service, is an error of
// the scene naming the path. In validation the file is decoded without a renderer.
template <> struct FieldCodec<std::shared_ptr<Sprite>> : PlainCopy<std::shared_ptr<Sprite>> {
    static std::string Name() { return "sprite"; }
    static void Load(std::shared_ptr<Sprite>& out, const Json& j, LoadContext& ctx);
};

} // namespace sudsy
