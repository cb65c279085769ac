/*
 * Collects load problems and finishes the work that must wait until the scene's objects exist.
 * Loading code sets the location members, and Error prefixes them to its message. Defer saves that
 * location with a callback, and RunDeferred restores it before calling back.
 */
#include "platform/reflect/load_context.h"

namespace sudsy {

void LoadContext::Error(const std::string& problem) {
    std::string line = file;
    if (!objectPath.empty()) {
        line += ": " + objectPath;
    }
    if (!field.empty()) {
        line += ": " + field;
    }
    errors.push_back(line + ": " + problem);
}

void LoadContext::Defer(std::function<void(LoadContext&)> fixup) {
    m_fixups.push_back({objectPath, field, std::move(fixup)});
}

void LoadContext::RunDeferred() {
    // A fixup may defer another (a binding is checked once its target and argument are resolved).
    while (!m_fixups.empty()) {
        // Moved out because a running fixup may call Defer, and growing the vector being iterated
        // would invalidate the loop.
        auto fixups = std::move(m_fixups);
        m_fixups.clear();
        for (auto& fixup : fixups) {
            objectPath = fixup.objectPath;
            field = fixup.field;
            fixup.run(*this);
        }
    }
    objectPath.clear();
    field.clear();
}

GameObject* LoadContext::ResolveId(const std::string& reference) {
    // A lone "#" is refused as well; "#12" is looked up as "12".
    if (reference.size() < 2 || reference[0] != '#') {
        Error("object references are written \"#id\", not \"" + reference + "\"");
        return nullptr;
    }
    auto it = ids.find(reference.substr(1));
    if (it == ids.end()) {
        Error("reference " + reference + " names no object of this file");
        return nullptr;
    }
    return it->second;
}

} // namespace sudsy
