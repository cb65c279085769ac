#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/lang/string_table.h"

namespace sudsy {

// The texts the player sees, in the current language: the static face of the string table that components and
// the UI call. English is the language until SetLanguage, and the fallback for a key another language lacks.
// Game thread only.
class Strings {
public:
    static constexpr const char* kEnglish = "en";

    // Ends the notification of one listener when it goes (or when Reset); movable, not copyable.
    class Listener {
    public:
        Listener() = default;
        Listener(Listener&& other) noexcept;
        Listener& operator=(Listener&& other) noexcept;
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        ~Listener() { Reset(); }
        void Reset();
        bool Active() const { return m_id != 0; }

    private:
        friend class Strings;
        explicit Listener(int id) : m_id(id) {}
        int m_id = 0;
    };

    // Makes `table` the game's texts. The current language stays when the new table has it, else English.
    static void Use(StringTable table);
    // Reads the strings folder under `assetRoot` and uses it; problems are logged as errors, one per line.
    static void Load(const std::filesystem::path& assetRoot);
    static const StringTable& Table();

    // The text of `key` in the current language, else in English, else the key itself (logged once per key).
    static std::string Get(const std::string& key);
    // Whether English or the current language has `key`.
    static bool Has(const std::string& key);

    static const std::string& Language();
    // The languages of the table, English first.
    static std::vector<std::string> Languages();
    // Switches to `language` and tells every listener; true when it is the language afterwards. A language
    // without texts is refused (logged); switching to the current one tells nobody.
    static bool SetLanguage(const std::string& language);
    // `changed` runs after every switch of language, until the returned listener goes.
    [[nodiscard]] static Listener OnLanguageChanged(std::function<void()> changed);
};

} // namespace sudsy
