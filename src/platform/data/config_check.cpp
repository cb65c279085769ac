/*
 * Turns mistakes in the data of loaded components into load errors that name the object, the
 * component type and the field. The check methods compare a value with what it has to fit and hand
 * a failure to Problem, which points the LoadContext at the component and adds the error.
 * CheckStagedComponents drives them: it gathers the names and tags of all staged objects, then
 * walks the objects again to test each component's lookups and run its validate hook. It reads the
 * objects from the world, so it has to run before they are discarded.
 */
#include "platform/data/config_check.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/lang/string_table.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/load_context.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace sudsy {
namespace {

// Depth-first over the staged roots and their children, active or not.
void ForEachStaged(World& world, const std::function<void(GameObject&)>& visit) {
    // A std::function because the lambda calls itself; it captures itself by reference, so it must
    // not outlive this call.
    std::function<void(Transform*)> walk = [&](Transform* t) {
        visit(t->GetGameObject());
        for (Transform* child : t->Children()) {
            walk(child);
        }
    };
    for (Transform* root : world.Roots()) {
        walk(root);
    }
}

// The strings table of an asset root, read once per run.
const StringTable& StringsUnder(const std::filesystem::path& assetRoot) {
    // Map elements stay put when others are added, so references returned earlier remain valid. A
    // strings folder edited later is not read again.
    static std::map<std::filesystem::path, StringTable> tables;
    auto found = tables.find(assetRoot);
    if (found == tables.end()) {
        std::vector<std::string> problems; // reported once by `sudsy validate` (StringTableProblems)
        found = tables.emplace(assetRoot, StringTable::Load(assetRoot / "strings", problems)).first;
    }
    return found->second;
}

} // namespace

ConfigCheck::ConfigCheck(LoadContext& ctx, const Component& component) : m_ctx(ctx), m_component(component) {}

// Points the context at this component, as Type or Type.field, for one Error call. The field is
// cleared afterwards so that a later error does not inherit it.
void ConfigCheck::Problem(std::string_view field, const std::string& what) {
    m_ctx.objectPath = m_component.GetGameObject().Path();
    m_ctx.field = m_component.Type().name;
    if (!field.empty()) {
        m_ctx.field += ".";
        m_ctx.field += field;
    }
    m_ctx.Error(what);
    m_ctx.field.clear();
}

void ConfigCheck::Index(std::string_view field, std::string_view what, long long index, std::string_view arrayName,
                        std::size_t size) {
    // Size 4 allows 0 to 3; an empty array refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        Problem(field, IndexProblem(what, index, arrayName, size));
    }
}

void ConfigCheck::SameLength(std::string_view field, std::size_t size, std::string_view otherField,
                             std::size_t otherSize) {
    if (size != otherSize) {
        Problem(field, std::to_string(size) + (size == 1 ? " entry" : " entries") + ", but " + std::string(otherField) +
                           " has " + std::to_string(otherSize));
    }
}

void ConfigCheck::PerGrade(std::string_view field, std::size_t size, int grades) {
    // An empty array counts as not given, and a longer one is fine. With 3 entries for 5 grades,
    // grade 4, the highest, is reported.
    if (size > 0 && size < static_cast<std::size_t>(grades)) {
        Problem(field, IndexProblem("grade", grades - 1, {}, size));
    }
}

void ConfigCheck::WholeNumber(std::string_view field, std::string_view text) {
    int value = 0;
    if (!ParseConfigInt(text, value)) {
        Problem(field, "\"" + std::string(text) + "\" is not a whole number");
    }
}

void ConfigCheck::Scene(std::string_view field, const std::string& name) {
    // Without a sceneExists callback the name goes unchecked.
    if (m_ctx.sceneExists && !m_ctx.sceneExists(name)) {
        Problem(field, "names the scene \"" + name + "\", which does not exist");
    }
}

void ConfigCheck::Asset(std::string_view field, const std::string& path) {
    std::error_code error;
    // The error_code overload returns false on file system errors, so they end up as a problem
    // here instead of an exception.
    if (path.empty() || !std::filesystem::is_regular_file(m_ctx.assetRoot / path, error)) {
        Problem(field, "names the asset \"" + path + "\", which is not a file under the asset directory");
    }
}

void ConfigCheck::TextKey(std::string_view field, const std::string& key) {
    const StringTable& table = StringsUnder(m_ctx.assetRoot);
    std::string missing;
    for (const std::string& language : table.Languages()) {
        if (table.Find(language, key) == nullptr) {
            missing += (missing.empty() ? "" : ", ") + language;
        }
    }
    // Without languages the loop above finds nothing missing, and any key would pass.
    if (table.Empty()) {
        missing = "every language (no strings folder)";
    }
    if (!missing.empty()) {
        Problem(field, "the text key '" + key + "' is missing in " + missing);
    }
}

bool ConfigCheck::SceneHasObject(std::string_view name) const {
    bool found = false;
    ForEachStaged(m_component.GetGameObject().GetWorld(),
                  [&](GameObject& object) { found = found || object.Name() == name; });
    return found;
}

void CheckStagedComponents(World& world, LoadContext& ctx) {
    std::vector<std::string> names;
    std::vector<std::string> tags;
    // Collected in a pass of its own, since a lookup may name an object that comes later in the
    // walk.
    ForEachStaged(world, [&](GameObject& object) {
        names.push_back(object.Name());
        tags.push_back(object.Tag());
    });
    const auto has = [](const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    ForEachStaged(world, [&](GameObject& object) {
        for (const auto& component : object.Components()) {
            const TypeInfoBase& type = component->Type();
            ConfigCheck check(ctx, *component);
            for (const Lookup& lookup : type.lookups) {
                const bool byName = lookup.kind == Lookup::Kind::Object;
                if (lookup.inScene && !has(byName ? names : tags, lookup.name)) {
                    check.Problem({}, std::string("looks up ") + (byName ? "the object '" : "the tag '") + lookup.name +
                                          "', which no object of this scene " + (byName ? "is named" : "has"));
                }
            }
            if (type.validate) {
                // A throwing hook becomes one problem of its component, and the remaining
                // components are still checked.
                try {
                    type.validate(*component, check);
                } catch (const std::exception& e) {
                    check.Problem({}, std::string("its check stopped: ") + e.what());
                }
            }
        }
    });
}

} // namespace sudsy
