#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sudsy {

class GameObject;
class Object;

// Where scene data is being read and what went wrong. Every problem is recorded as one line naming the
// file, the object path and the field: "scenes/menu.json: Canvas/Play: Button.onClick[0]: no method 'Go'".
class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string field;
    std::filesystem::path assetRoot;
    // Scene validation checks that assets exist and decode, without a renderer or an audio device.
    bool validateOnly = false;
    std::vector<std::string> errors;
    std::map<std::string, GameObject*> ids;

    void Error(const std::string& problem);
    // Runs once every object of the file exists (references may point forward). The current location is kept.
    void Defer(std::function<void(LoadContext&)> fixup);
    void RunDeferred();
    GameObject* ResolveId(const std::string& reference);

    // Scene names known to exist, for checking scene names given to scene-loading methods.
    std::function<bool(const std::string&)> sceneExists;

private:
    struct Fixup {
        std::string objectPath;
        std::string field;
        std::function<void(LoadContext&)> run;
    };
    std::vector<Fixup> m_fixups;
};

// Maps the objects and components of a cloned tree to their copies, so references inside the tree follow.
class CloneContext {
public:
    std::map<const Object*, Object*> map;

    template <class T> T* Remap(T* original) const {
        if (!original) {
            return nullptr;
        }
        auto it = map.find(static_cast<const Object*>(original));
        return it == map.end() ? original : static_cast<T*>(it->second);
    }
};

} // namespace sudsy
