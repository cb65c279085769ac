/*
 * Implements the command-line tools that work without running the game: reading and editing the
 * preferences store, checking scene files and string tables, and listing the registered component
 * types. Results go to standard output and usage errors to standard error. The returned number is
 * meant as the exit code: 0 for success, 1 when the work failed or found problems, 2 when the
 * arguments were wrong. The scene check and the type list both fill the global type registry
 * before anything else.
 */
#include "app/commands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/component_reference.h"
#include "app/register_all.h"
#include "platform/data/scene_loader.h"
#include "platform/lang/string_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_manager.h"

namespace sudsy {
namespace {

// Returns the code for wrong arguments, so that a caller can report and leave in one statement.
int Usage(const std::string& problem) {
    std::cerr << problem
              << "\nusage: sudsy prefs [--prefs PATH] dump | get KEY | set KEY int|float|string VALUE | clear\n";
    return 2;
}

// Accepts the text only if the number uses all of it: "12" passes, while "12x" stops early, and "
// 12" and "+5" fail at the first character. A value too large for `T` fails through `ec`.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

int RunPrefsCommand(const std::string& prefsPath, const std::vector<std::string>& args) {
    if (args.empty()) {
        return Usage("sudsy prefs: missing command");
    }
    const std::string& command = args[0];
    const std::filesystem::path path = prefsPath.empty() ? PrefsStore::DefaultPath() : std::filesystem::path(prefsPath);
    // Reading a store that is not there says so rather than leaving a fresh empty one behind.
    if (command == "dump" || command == "get") {
        // With an error code the check does not throw; a path that cannot be examined is reported
        // like one that is not there.
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            std::cerr << "sudsy prefs: no store at " << path.string() << '\n';
            return 1;
        }
    }
    auto store = PrefsStore::OpenFile(path);
    if (!store) {
        return 1;
    }
    // The argument count is part of each match, so a known command with too few or too many
    // arguments, such as "set KEY int", falls through to the usage text at the end.
    if (command == "dump" && args.size() == 1) {
        for (const auto& entry : store->Dump()) {
            std::cout << entry.key << '\t' << ToString(entry.type) << '\t' << entry.value << '\n';
        }
        return 0;
    }
    if (command == "get" && args.size() == 2) {
        // Searching the dump spares `get` from knowing the key's type, and prints the value just
        // as `dump` does.
        for (const auto& entry : store->Dump()) {
            if (entry.key == args[1]) {
                std::cout << entry.value << '\n';
                return 0;
            }
        }
        std::cerr << "no key " << args[1] << '\n';
        return 1;
    }
    if (command == "set" && args.size() == 4) {
        const std::string& key = args[1];
        const std::string& type = args[2];
        const std::string& value = args[3];
        bool stored = false;
        if (type == "int") {
            int number = 0;
            // The value is parsed in full before the store is touched, so a bad number leaves the
            // old value in place.
            if (!ParseNumber(value, number)) {
                return Usage("not an int: " + value);
            }
            stored = store->SetInt(key, number);
        } else if (type == "float") {
            float number = 0;
            if (!ParseNumber(value, number)) {
                return Usage("not a float: " + value);
            }
            stored = store->SetFloat(key, number);
        } else if (type == "string") {
            stored = store->SetString(key, value);
        } else {
            return Usage("the type is int, float or string, not " + type);
        }
        // A write the store refuses is not a usage error, hence 1 and not 2.
        return stored ? 0 : 1;
    }
    if (command == "clear" && args.size() == 1) {
        store->DeleteAll();
        return 0;
    }
    return Usage("sudsy prefs: unknown command");
}

int RunValidateCommand(const std::vector<std::string>& files, const std::string& assetRoot, bool allScenes) {
    // The component types have to be registered before the scenes that use them are checked.
    RegisterAll(TypeRegistry::Global());
    const std::filesystem::path root =
        assetRoot.empty() ? std::filesystem::path(SUDSY_DEFAULT_ASSET_DIR) : std::filesystem::path(assetRoot);
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    if (allScenes) {
        std::error_code error;
        // If the folder cannot be opened, the error code makes the loop run zero times. With no
        // files named either, the command then ends with "no scene files given".
        for (const auto& entry : std::filesystem::directory_iterator(root / "scenes", error)) {
            if (entry.path().extension() == ".json") {
                paths.push_back(entry.path());
            }
        }
        // Directory order is unspecified, so sorting keeps the output the same from run to run.
        // Files named by the caller are sorted in with the rest, and one that is also in the
        // folder is checked twice.
        std::sort(paths.begin(), paths.end());
    }
    if (paths.empty()) {
        std::cerr << "sudsy validate: no scene files given\n";
        return 2;
    }
    auto sceneExists = [&](const std::string& name) { return SceneExistsIn(root, name); };
    // The texts the scenes name: every language readable and as complete as English.
    std::vector<std::string> tableProblems;
    // The string tables are checked on every run, even for a single scene, and their problems
    // alone are enough to make the command fail.
    const StringTable table = StringTable::Load(root / "strings", tableProblems);
    const std::vector<std::string> gaps = table.Gaps();
    tableProblems.insert(tableProblems.end(), gaps.begin(), gaps.end());
    std::size_t problems = 0;
    for (const auto& line : tableProblems) {
        std::cout << line << '\n';
        ++problems;
    }
    for (const auto& path : paths) {
        for (const auto& line : SceneLoader::Validate(path, root, sceneExists)) {
            std::cout << line << '\n';
            ++problems;
        }
    }
    if (problems) {
        // The problem count includes the string tables, but the file count covers scenes only: 2
        // table problems and 1 scene problem over 3 scenes print "3 problems in 3 files".
        std::cout << problems << " problem" << (problems == 1 ? "" : "s") << " in " << paths.size() << " file"
                  << (paths.size() == 1 ? "" : "s") << '\n';
        return 1;
    }
    std::cout << paths.size() << " scene file" << (paths.size() == 1 ? "" : "s") << " OK\n";
    return 0;
}

int RunTypesCommand(bool doc) {
    RegisterAll(TypeRegistry::Global());
    if (doc) {
        std::cout << ComponentReference(TypeRegistry::Global());
        return 0;
    }
    for (const TypeInfoBase* type : TypeRegistry::Global().All()) {
        std::cout << type->name << '\n';
        for (const auto& field : type->fields) {
            std::cout << "  field " << field.name << ": " << field.typeName() << '\n';
        }
        for (const auto& method : type->methods) {
            // A component argument is shown by its own type name, other arguments by the name of
            // their kind, and a method without one gets empty brackets, as in "ShowRightGroup()".
            std::cout << "  method " << method.name << "("
                      << (method.argument == ValueKind::Component ? method.argumentType
                          : method.argument == ValueKind::None    ? std::string()
                                                                  : std::string(KindName(method.argument)))
                      << ")" << '\n';
        }
    }
    return 0;
}

} // namespace sudsy
