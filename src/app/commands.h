#pragma once

#include <string>
#include <vector>

namespace sudsy {

// `sudsy prefs ...`: reads and writes the preferences store. `args` are the words after "prefs".
int RunPrefsCommand(const std::string& prefsPath, const std::vector<std::string>& args);
// `sudsy validate FILE...`: every problem of every file, exit 1 if any.
int RunValidateCommand(const std::vector<std::string>& files, const std::string& assetRoot, bool allScenes);
// `sudsy types`: every registered component type with its fields and methods; with `doc` the component reference
// in Markdown (docs/components.md).
int RunTypesCommand(bool doc);

} // namespace sudsy
