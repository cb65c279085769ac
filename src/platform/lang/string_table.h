#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sudsy {

// The texts of every language the game speaks, read from a strings folder (assets/strings): one folder per
// language ("en", "de", ...), each holding any number of JSON files, every file a flat object of key -> text.
// Features keep their texts in files of their own; a key lives in one file of its language.
class StringTable {
public:
    struct Entry {
        std::string text;
        // Where the text was read, relative to the asset root ("strings/de/voice.json").
        std::string file;
    };
    using Texts = std::map<std::string, Entry>;

    // Reads every language folder under `folder`. Each problem (a file that does not parse, a value that is not a
    // text, a key given twice in one language) is one line in `problems`, "strings/de/x.json: what"; the rest of
    // the table is still read.
    static StringTable Load(const std::filesystem::path& folder, std::vector<std::string>& problems);

    // Adds or replaces one text (tests, generated texts).
    void Set(const std::string& language, const std::string& key, std::string text, std::string file = {});

    // The languages with a folder, English first, then in alphabetical order.
    std::vector<std::string> Languages() const;
    bool HasLanguage(const std::string& language) const;
    // The text of `key` in `language`, nullptr when that language lacks it.
    const std::string* Find(const std::string& language, const std::string& key) const;
    // Every text of a language (empty for an unknown one).
    const Texts& TextsOf(const std::string& language) const;
    bool Empty() const { return m_languages.empty(); }

    // What keeps the languages from matching, one line each: a key English has and another language lacks
    // ("strings/en/x.json: key: missing in de, fr"), and a key of another language that English lacks
    // ("strings/de/x.json: key: not in the English table").
    std::vector<std::string> Gaps() const;

private:
    std::map<std::string, Texts> m_languages;
};

} // namespace sudsy
