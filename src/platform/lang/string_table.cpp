/*
 * Loading walks the language folders and their JSON files in sorted order, so the same files give
 * the same table and the same list of problems. Texts sit in a map of languages, each a map from
 * key to text and source file. The lookups read that map without adding to it, and Gaps compares
 * every language with English, using the stored file names to say where a key came from.
 */
#include "platform/lang/string_table.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace sudsy {
namespace {

using Json = nlohmann::json;

constexpr const char* kEnglish = "en";

// Picks either the subfolders or the .json files of a folder. Directory order is unspecified,
// hence the sort. A folder that cannot be opened leaves the iterator at its end, so the result is
// empty and no exception comes from opening it.
std::vector<std::filesystem::path> Sorted(const std::filesystem::path& folder, bool directories) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (directories ? entry.is_directory(error) : entry.path().extension() == ".json") {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

StringTable StringTable::Load(const std::filesystem::path& folder, std::vector<std::string>& problems) {
    StringTable table;
    const std::string base = folder.filename().string();
    for (const auto& languageFolder : Sorted(folder, true)) {
        const std::string language = languageFolder.filename().string();
        // Indexing creates the language even when its folder holds no usable file, so HasLanguage
        // is then true with no texts.
        Texts& texts = table.m_languages[language];
        for (const auto& file : Sorted(languageFolder, false)) {
            const std::string name = base + "/" + language + "/" + file.filename().string();
            std::ifstream in(file);
            // The false turns parse exceptions off: bad JSON, or a file that could not be opened,
            // comes back as a discarded value and is reported below.
            const Json json = Json::parse(in, nullptr, false);
            if (json.is_discarded() || !json.is_object()) {
                problems.push_back(name + ": not a JSON object of key -> text");
                continue;
            }
            for (const auto& [key, value] : json.items()) {
                if (!value.is_string()) {
                    problems.push_back(name + ": " + key + ": the text is not a string");
                    continue;
                }
                // The first text stays and the later one is only reported. Files are read in name
                // order, so a key in both a.json and b.json keeps the text of a.json.
                if (const auto found = texts.find(key); found != texts.end()) {
                    problems.push_back(name + ": " + key + ": already given in " + found->second.file);
                    continue;
                }
                texts.emplace(key, Entry{value.get<std::string>(), name});
            }
        }
    }
    return table;
}

// Unlike Load, this overwrites an existing key without reporting it, and it creates the language
// when it is new.
void StringTable::Set(const std::string& language, const std::string& key, std::string text, std::string file) {
    m_languages[language][key] = Entry{std::move(text), std::move(file)};
}

// Works in two passes: English keys against each language, then each other language's keys against
// English. Without an English table the first pass finds nothing and the second reports every key
// of the others.
std::vector<std::string> StringTable::Gaps() const {
    std::vector<std::string> gaps;
    const Texts& english = TextsOf(kEnglish);
    const std::vector<std::string> languages = Languages();
    for (const auto& [key, entry] : english) {
        std::string missing;
        for (const std::string& language : languages) {
            if (Find(language, key) == nullptr) {
                // The comma goes in only once a name is there, so de and then fr build "de, fr"
                // and one key stays one line.
                missing += (missing.empty() ? "" : ", ") + language;
            }
        }
        if (!missing.empty()) {
            gaps.push_back(entry.file + ": " + key + ": missing in " + missing);
        }
    }
    for (const std::string& language : languages) {
        if (language == kEnglish) {
            continue;
        }
        for (const auto& [key, entry] : TextsOf(language)) {
            if (english.count(key) == 0) {
                gaps.push_back(entry.file + ": " + key + ": not in the English table");
            }
        }
    }
    return gaps;
}

std::vector<std::string> StringTable::Languages() const {
    std::vector<std::string> languages;
    if (HasLanguage(kEnglish)) {
        languages.push_back(kEnglish);
    }
    // The map iterates in sorted order; English is skipped because it was put in front above.
    for (const auto& [language, texts] : m_languages) {
        if (language != kEnglish) {
            languages.push_back(language);
        }
    }
    return languages;
}

bool StringTable::HasLanguage(const std::string& language) const {
    return m_languages.count(language) > 0;
}

// The pointer leads into the table. Adding other keys leaves it valid, but it must not outlive the
// table.
const std::string* StringTable::Find(const std::string& language, const std::string& key) const {
    const auto texts = m_languages.find(language);
    if (texts == m_languages.end()) {
        return nullptr;
    }
    const auto found = texts->second.find(key);
    return found == texts->second.end() ? nullptr : &found->second.text;
}

const StringTable::Texts& StringTable::TextsOf(const std::string& language) const {
    // Static, so the reference returned for an unknown language stays valid after the call.
    static const Texts kNone;
    const auto texts = m_languages.find(language);
    return texts == m_languages.end() ? kNone : texts->second;
}

} // namespace sudsy
