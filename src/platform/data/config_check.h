#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sudsy {

class Component;
class LoadContext;
class World;

// What `sudsy validate` asks of one loaded component: a class's static validate(const T&, ConfigCheck&) reports
// what its code would otherwise stop on at run time. Every problem becomes one line,
// "FILE: OBJECT/PATH: Type.field: what", beside the loader's own.
class ConfigCheck {
public:
    ConfigCheck(LoadContext& ctx, const Component& component);

    void Problem(std::string_view field, const std::string& what);

    // `field` gives an index the code reads from `arrayName` (of `size` entries): "tool 4 is past CleanObjects".
    void Index(std::string_view field, std::string_view what, long long index, std::string_view arrayName,
               std::size_t size);
    // Arrays the code reads with one index, side by side (a lock and its card).
    void SameLength(std::string_view field, std::size_t size, std::string_view otherField, std::size_t otherSize);
    // An array read with the player's grade (0 .. grades - 1), when it is given at all.
    void PerGrade(std::string_view field, std::size_t size, int grades);
    // A text the code parses as a whole number.
    void WholeNumber(std::string_view field, std::string_view text);
    // A scene name the code loads.
    void Scene(std::string_view field, const std::string& name);
    // A file under the asset directory the code opens.
    void Asset(std::string_view field, const std::string& path);
    // A key of the strings table the code shows: every language must have it (English too).
    void TextKey(std::string_view field, const std::string& key);
    // Whether the scene file holds an object of this name (active or not).
    bool SceneHasObject(std::string_view name) const;

private:
    LoadContext& m_ctx;
    const Component& m_component;
};

// Runs every component's validate hook and its in-scene lookups over the objects a load has staged.
void CheckStagedComponents(World& world, LoadContext& ctx);

} // namespace sudsy
