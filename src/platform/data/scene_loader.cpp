/*
 * Builds a World's objects from scene JSON and gathers problems in the LoadContext, so that one
 * load can report many. The text passes the reader limits, then Builder walks the tree depth
 * first, creating each object before its components and its children. Checks that depend on the
 * finished scene are deferred until the last object is built. Validate runs the same build in a
 * World of its own and throws the objects away, while ShownSprites reads the JSON alone and
 * creates none. ctx.objectPath and ctx.field say where an error belongs, so the steps here keep
 * them up to date as they go.
 */
#include "platform/data/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/data/config_check.h"
#include "platform/data/json_reader.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace sudsy {
namespace {

// Created on first use, so handlers can be registered during static initialisation of other files,
// and never destroyed, so it outlasts every static that might use it.
std::map<std::string, SceneLoader::ObjectKeyHandler>& ObjectKeys() {
    static auto* keys = new std::map<std::string, SceneLoader::ObjectKeyHandler>();
    return *keys;
}

// The keys Builder reads itself. A new one must be added here as well as read in BuildObject, or
// it is reported as unknown.
const std::set<std::string> kObjectKeys = {"id",       "name",  "tag",       "active",     "position",
                                           "rotation", "scale", "transform", "components", "children"};

struct Builder {
    World& world;
    LoadContext& ctx;
    std::vector<std::pair<GameObject*, const Json*>> objects;

    // True only if the key is there and its value loaded without a new error. Callers apply `out`
    // on true alone, so a missing or bad value leaves the object's own setting in place.
    template <class T> bool Read(const Json& json, const char* key, T& out) {
        // Needed before json[key]: on a const value, nlohmann's operator[] requires the key to
        // exist.
        if (!json.contains(key)) {
            return false;
        }
        const std::string field = ctx.field;
        ctx.field = key;
        // The error count tells whether the load failed: 2 before and 3 after means this value was
        // bad, whatever went wrong earlier.
        const std::size_t before = ctx.errors.size();
        FieldCodec<T>::Load(out, json[key], ctx);
        ctx.field = field;
        return ctx.errors.size() == before;
    }

    void ReadTransform(GameObject& object, const Json& json) {
        Transform& t = object.GetTransform();
        glm::vec3 v(0.0f);
        if (Read(json, "position", v)) {
            t.SetLocalPosition(v);
        }
        // Reset so that the rotation is not read over the numbers of the position; the scale below
        // starts from ones for the same reason.
        v = glm::vec3(0.0f);
        if (Read(json, "rotation", v)) {
            t.SetLocalEulerAngles(v);
        }
        v = glm::vec3(1.0f);
        float s = 1.0f;
        // A single number scales evenly, 2 giving (2, 2, 2); anything else is read as a vector,
        // whose reader reports a wrong kind.
        if (json.contains("scale") && json["scale"].is_number()) {
            if (Read(json, "scale", s)) {
                t.SetLocalScale({s, s, s});
            }
        } else if (Read(json, "scale", v)) {
            t.SetLocalScale(v);
        }
    }

    // Recurses once per level of children; the depth limit applied when the text was parsed bounds
    // the stack this takes.
    void BuildObject(const Json& json, Transform* parent, const std::string& parentPath) {
        // There is no object to name yet, so the error goes to the parent's path, which is empty
        // for a root.
        if (!json.is_object()) {
            ctx.objectPath = parentPath;
            ctx.field = "children";
            ctx.Error("expected an object, got " + JsonKind(json));
            return;
        }
        // Creation and the path both need a name at once, so a name that is not a string falls
        // back here and is reported further down, when the path is set.
        const std::string name =
            json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "GameObject";
        GameObject* object = world.CreateObject(name, parent);
        ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
        ctx.field.clear();
        // Copied because building children overwrites ctx.objectPath; later errors of this object
        // must name it again.
        const std::string path = ctx.objectPath;
        objects.emplace_back(object, &json);

        for (const auto& [key, value] : json.items()) {
            if (!kObjectKeys.count(key) && !ObjectKeys().count(key)) {
                ctx.field = key;
                ctx.Error("unknown object key '" + key + "'");
            }
        }
        ctx.field.clear();
        if (json.contains("name") && !json["name"].is_string()) {
            ctx.field = "name";
            ctx.Error("expected a string, got " + JsonKind(json["name"]));
        }
        std::string text;
        if (Read(json, "id", text)) {
            if (ctx.ids.count(text)) {
                ctx.field = "id";
                ctx.Error("the id '" + text + "' is used twice");
            }
            // A repeated id is an error, but the later object still takes it over and the load
            // goes on to find further problems.
            ctx.ids[text] = object;
        }
        text.clear();
        if (Read(json, "tag", text)) {
            object->SetTag(text);
        }
        bool active = true;
        if (Read(json, "active", active)) {
            object->SetActive(active);
        }
        if (json.contains("transform")) {
            if (json["transform"].is_object()) {
                ReadTransform(*object, json["transform"]);
            } else {
                ctx.field = "transform";
                ctx.Error("expected {\"position\": [...], \"rotation\": [...], \"scale\": [...]}");
            }
        }
        // Runs after the "transform" block, so keys directly on the object win one by one: a
        // position here replaces the nested one, while a nested rotation stays if none is given
        // here.
        ReadTransform(*object, json);
        // Handlers run in the alphabetical order of their keys, with the transform set but before
        // any component of this object exists.
        for (auto& [key, handler] : ObjectKeys()) {
            if (json.contains(key)) {
                ctx.field = key;
                handler(*object, json[key], ctx);
                ctx.field.clear();
            }
        }
        if (json.contains("components")) {
            if (!json["components"].is_array()) {
                ctx.field = "components";
                ctx.Error("expected a list of components, got " + JsonKind(json["components"]));
            } else {
                for (const Json& component : json["components"]) {
                    ctx.objectPath = path;
                    BuildComponent(*object, component);
                }
            }
        }
        if (json.contains("children")) {
            if (!json["children"].is_array()) {
                ctx.objectPath = path;
                ctx.field = "children";
                ctx.Error("expected a list of objects, got " + JsonKind(json["children"]));
            } else {
                for (const Json& child : json["children"]) {
                    BuildObject(child, &object->GetTransform(), path);
                }
            }
        }
    }

    // A component that cannot be made is reported and skipped; its object stays, and the remaining
    // components are still read.
    void BuildComponent(GameObject& object, const Json& json) {
        ctx.field = "components";
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            ctx.Error("a component is {\"type\": \"Name\", fields...}, got " + JsonKind(json));
            return;
        }
        const std::string typeName = json["type"].get<std::string>();
        const TypeInfoBase* type = TypeRegistry::Global().Find(typeName);
        if (!type) {
            ctx.Error("unknown component type '" + typeName + "'");
            return;
        }
        Component* component = object.AddComponent(*type);
        if (!component) {
            ctx.Error("component type '" + typeName + "' cannot be created from scene data");
            return;
        }
        // nlohmann::json keeps keys sorted, so fields load in alphabetical order and not in that
        // of the file; a field's loader cannot count on one written above it.
        for (const auto& [key, value] : json.items()) {
            if (key == "type") {
                continue;
            }
            ctx.field = typeName + "." + key;
            // Belongs to Component itself and not to the type's fields, so it is taken before the
            // field lookup, which would report it as unknown.
            if (key == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::Load(enabled, value, ctx);
                component->SetEnabled(enabled);
                continue;
            }
            const FieldInfo* field = type->Field(key);
            if (!field) {
                ctx.Error("no field '" + key + "' on " + typeName);
                continue;
            }
            field->load(*component, value, ctx);
            // Scene names are checked only when the caller supplied sceneExists and the value is a
            // string.
            if (field->namesScene && value.is_string() && ctx.sceneExists &&
                !ctx.sceneExists(value.get<std::string>())) {
                ctx.Error("names the scene " + value.dump() + ", which does not exist");
            }
        }
        ctx.field.clear();
        for (const std::string& needed : type->needs) {
            ctx.field = typeName;
            // Deferred because the needed component may stand later in the same list. The lambda
            // runs after this function has returned, so it copies the names and holds a handle
            // instead of a pointer.
            ctx.Defer([needed, typeName, object = object.Handle()](LoadContext& c) {
                // Climbs from the object to its root: for a component on A/B/C it looks at C, then
                // B, then A, and reports only if none has it.
                for (auto* o = dynamic_cast<GameObject*>(Object::Resolve(object)); o != nullptr;) {
                    if (o->GetComponent(needed) != nullptr) {
                        return;
                    }
                    Transform* parent = o->GetTransform().Parent();
                    o = parent != nullptr ? &parent->GetGameObject() : nullptr;
                }
                c.Error(typeName + " needs a " + needed + " on its object or a parent");
            });
            ctx.field.clear();
        }
        if (type->check) {
            ctx.field = typeName;
            // Waits until the whole scene is built, so the check sees final values. The handle is
            // resolved again then, and a component that is gone is skipped. The type is held by
            // pointer, so its registration has to last until the deferred checks have run.
            ctx.Defer([type, handle = component->Handle()](LoadContext& c) {
                auto* checked = dynamic_cast<Component*>(Object::Resolve(handle));
                if (checked == nullptr) {
                    return;
                }
                std::vector<std::string> problems;
                type->check(*checked, problems);
                for (const std::string& problem : problems) {
                    c.Error(problem);
                }
            });
            ctx.field.clear();
        }
    }
};

} // namespace

// A second handler for the same key replaces the first. Register before loading, or scenes using
// the key are refused.
void SceneLoader::RegisterObjectKey(const std::string& key, ObjectKeyHandler handler) {
    ObjectKeys()[key] = std::move(handler);
}

namespace {

bool ReadFileText(const std::filesystem::path& file, std::string& text) {
    // Binary mode keeps line ends as they are, so the size limit is measured on the file's real
    // bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

void SceneLoader::Build(World& world, const std::filesystem::path& file, LoadContext& ctx) {
    // A caller may have set the name that errors should show; it is kept.
    if (ctx.file.empty()) {
        ctx.file = file.string();
    }
    std::string text;
    if (!ReadFileText(file, text)) {
        ctx.Error("cannot read the scene file");
        return;
    }
    BuildText(world, text, ctx);
}

void SceneLoader::BuildText(World& world, std::string_view text, LoadContext& ctx) {
    Json json;
    std::string error;
    if (!JsonReader::Parse(text, ReaderLimits::kSceneJson, json, error)) {
        ctx.Error(error);
        return;
    }
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        ctx.Error("a scene file is {\"objects\": [...]}");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        // "comment" is allowed and ignored. An unknown key is an error, yet the objects are still
        // built so that their problems show in the same run.
        if (key != "objects" && key != "comment") {
            ctx.Error("unknown top-level key '" + key + "'");
        }
    }
    // Field readers check their values; anything that still throws refuses the file rather than the program.
    try {
        Builder builder{world, ctx, {}};
        for (const Json& object : json["objects"]) {
            builder.BuildObject(object, nullptr, "");
        }
        // Has to follow the last root, and stays inside the try so that a throwing check is caught
        // too. If building threw, the deferred checks do not run.
        ctx.RunDeferred();
    } catch (const std::exception& e) {
        ctx.Error(std::string("cannot be loaded: ") + e.what());
    }
}

std::vector<std::string> SceneLoader::Validate(const std::filesystem::path& file,
                                               const std::filesystem::path& assetRoot,
                                               std::function<bool(const std::string&)> sceneExists) {
    World world;
    LoadContext ctx;
    ctx.assetRoot = assetRoot;
    ctx.validateOnly = true;
    ctx.sceneExists = std::move(sceneExists);
    // Staging begins before the build and is discarded only after CheckStagedComponents, which
    // walks these objects.
    world.BeginStaging();
    Build(world, file, ctx);
    // What the components will index and open, once the file itself has loaded.
    if (ctx.errors.empty()) {
        CheckStagedComponents(world, ctx);
    }
    world.DiscardStaged();
    return ctx.errors;
}

namespace {

// A closed door (fill 0) or a picture faded out shows nothing when the scene opens; it is rasterised when it does.
bool ShowsNothing(const Json& component) {
    const auto fill = component.find("fillAmount");
    if (fill != component.end() && fill->is_number() && fill->get<double>() <= 0.0) {
        return true;
    }
    const auto color = component.find("color");
    return color != component.end() && color->is_array() && color->size() == 4 && (*color)[3].is_number() &&
           (*color)[3].get<double>() <= 0.0;
}

void CollectShown(const Json& object, std::vector<std::string>& paths) {
    // An inactive object hides everything below it, so its children are not searched either.
    if (!object.is_object() || !object.value("active", true)) {
        return;
    }
    if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const Json& component : *components) {
            const std::string type = component.is_object() ? component.value("type", "") : "";
            // The end iterator stands for "no sprite to show" as well as for a missing key.
            // ShowsNothing is reached only after the type matched, which proves the component is
            // an object.
            const auto sprite = (type == "Image" || type == "SpriteRenderer") && !ShowsNothing(component)
                                    ? component.find("sprite")
                                    : component.end();
            if (sprite != component.end() && sprite->is_string() &&
                std::find(paths.begin(), paths.end(), sprite->get<std::string>()) == paths.end()) {
                paths.push_back(sprite->get<std::string>());
            }
        }
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const Json& child : *children) {
            CollectShown(child, paths);
        }
    }
}

} // namespace

// Lists each sprite path once, in the order first met, parents before children. A file that cannot
// be read, parsed or recognised as a scene gives an empty list and no message.
std::vector<std::string> SceneLoader::ShownSprites(const std::filesystem::path& file) {
    std::string text;
    Json json;
    std::string error;
    std::vector<std::string> paths;
    if (ReadFileText(file, text) && JsonReader::Parse(text, ReaderLimits::kSceneJson, json, error) &&
        json.is_object() && json.contains("objects") && json["objects"].is_array()) {
        for (const Json& object : json["objects"]) {
            CollectShown(object, paths);
        }
    }
    return paths;
}

} // namespace sudsy
