/*
 * Makes the UI component types known to the type registry and teaches the scene loader the "rect"
 * object key. Loading a rectangle is tolerant: a key that is absent or fails to load does not stop
 * the others, and problems are collected as errors in the load context.
 */
#include "platform/ui/register_ui.h"

#include "platform/data/scene_loader.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

// {"size": [w, h], "anchor": [x, y] | "anchorMin"/"anchorMax", "pivot": [x, y], "position": [x, y]}: adds or
// configures the object's RectTransform; the position is the anchored position. "size" is the sizeDelta: the size
// itself with a point anchor, what is added to the parent's extent along a stretched axis.
void LoadRectKey(GameObject& object, const nlohmann::json& json, LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("expected {\"size\": [w, h], \"pivot\": [x, y], \"anchor\": [x, y], \"position\": [x, y]}, got " +
                  JsonKind(json));
        return;
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = object.AddComponent<RectTransform>();
    }
    // Returns true only if the key is present and loaded without a new error, judged by comparing
    // the error count before and after. While it loads, ctx.field names the sub-key, such as
    // "rect.pivot", so that messages point at it.
    auto read = [&](const char* key, glm::vec2& value) {
        if (!json.contains(key)) {
            return false;
        }
        ctx.field = std::string("rect.") + key;
        const std::size_t errors = ctx.errors.size();
        FieldCodec<glm::vec2>::Load(value, json[key], ctx);
        ctx.field = "rect";
        return ctx.errors.size() == errors;
    };
    for (const auto& [key, value] : json.items()) {
        if (key != "size" && key != "anchor" && key != "anchorMin" && key != "anchorMax" && key != "pivot" &&
            key != "position") {
            ctx.Error("unknown rect key '" + key + "' (size, anchor, anchorMin, anchorMax, pivot, position)");
        }
    }
    // Starting from the present anchors lets a scene give just one of them.
    glm::vec2 anchorMin = rect->AnchorMin();
    glm::vec2 anchorMax = rect->AnchorMax();
    glm::vec2 value;
    if (read("anchor", value)) {
        anchorMin = anchorMax = value;
    }
    // Read after "anchor", so a specific corner overrides the shared value.
    read("anchorMin", anchorMin);
    read("anchorMax", anchorMax);
    // Changing anchors or pivot keeps the anchored position, so without a "position" key the
    // object still moves along with its anchor.
    rect->SetAnchors(anchorMin, anchorMax);
    if (read("pivot", value)) {
        rect->SetPivot(value);
    }
    if (read("size", value)) {
        rect->SetSizeDelta(value);
    }
    if (read("position", value)) {
        rect->SetAnchoredPosition(value);
    }
}

} // namespace

void register_ui(TypeRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<SafeArea>("SafeArea");
    registry.add<Graphic>("Graphic");
    registry.inherit<Image, Graphic>(registry.add<Image>("Image"));
    registry.inherit<Text, Graphic>(registry.add<Text>("Text"));
    SceneLoader::RegisterObjectKey("rect", LoadRectKey);
}

} // namespace sudsy
