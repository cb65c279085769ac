/*
 * All calls work on one shared state: the table, the current language, the listeners and the keys
 * already reported missing. Use swaps the table in, Load builds one from disk and passes it to
 * Use, and Get reads from it with English as the fallback. A Listener holds just the number of its
 * callback, and its end removes that callback from the state. Nothing here locks.
 */
#include "platform/lang/strings.h"

#include <map>
#include <set>
#include <utility>

#include "platform/log/log.h"

namespace sudsy {
namespace {

struct StringsState {
    StringTable table;
    std::string language = Strings::kEnglish;
    std::map<int, std::function<void()>> listeners;
    // Starts at 1 because an id of 0 marks a Listener that holds nothing.
    int nextListener = 1;
    std::set<std::string> missingLogged;
};

StringsState& StringsInUse() {
    static StringsState state;
    return state;
}

} // namespace

// The source is left with 0, so its destructor does not remove the callback that has moved here.
Strings::Listener::Listener(Listener&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

Strings::Listener& Strings::Listener::operator=(Listener&& other) noexcept {
    if (this != &other) {
        // The callback held so far is ended first; otherwise its id would be lost and it could no
        // longer be removed.
        Reset();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void Strings::Listener::Reset() {
    if (m_id != 0) {
        StringsInUse().listeners.erase(m_id);
        m_id = 0;
    }
}

void Strings::Use(StringTable table) {
    StringsState& state = StringsInUse();
    state.table = std::move(table);
    // A key missing from the old table may be missing from the new one too, and is then worth
    // logging again.
    state.missingLogged.clear();
    // Falls back without calling the listeners; they run only from SetLanguage.
    if (!state.table.HasLanguage(state.language)) {
        state.language = kEnglish;
    }
}

void Strings::Load(const std::filesystem::path& assetRoot) {
    std::vector<std::string> problems;
    StringTable table = StringTable::Load(assetRoot / "strings", problems);
    for (const auto& problem : problems) {
        Log::Error(problem);
    }
    if (table.Empty()) {
        Log::Error("Strings: no texts under " + (assetRoot / "strings").string() + "; labels show their keys");
    }
    Use(std::move(table));
}

const StringTable& Strings::Table() {
    return StringsInUse().table;
}

// Returns a copy, so the text stays valid when the table is replaced later.
std::string Strings::Get(const std::string& key) {
    StringsState& state = StringsInUse();
    if (const std::string* text = state.table.Find(state.language, key)) {
        return *text;
    }
    if (const std::string* text = state.table.Find(kEnglish, key)) {
        return *text;
    }
    // insert reports true only for a key not seen before, which limits the error to one per key
    // until the next Use, even across changes of language.
    if (state.missingLogged.insert(key).second) {
        Log::Error("Strings: no text for '" + key + "' in " + state.language +
                   (state.language == kEnglish ? "" : " or en") + "; showing the key");
    }
    return key;
}

bool Strings::Has(const std::string& key) {
    const StringsState& state = StringsInUse();
    return state.table.Find(state.language, key) != nullptr || state.table.Find(kEnglish, key) != nullptr;
}

const std::string& Strings::Language() {
    return StringsInUse().language;
}

std::vector<std::string> Strings::Languages() {
    return StringsInUse().table.Languages();
}

bool Strings::SetLanguage(const std::string& language) {
    StringsState& state = StringsInUse();
    if (language == state.language) {
        return true;
    }
    if (!state.table.HasLanguage(language)) {
        Log::Error("Strings: no texts in the language '" + language + "'; staying with " + state.language);
        return false;
    }
    // Set before the listeners run, so a Get inside one already reads the new language.
    state.language = language;
    Log::Info("Language: " + language);
    // A listener may end itself or another one while it is told: each is looked up again before its call.
    std::vector<int> ids;
    // The ids are copied because a callback may change the map during the loop. A listener added
    // meanwhile is not in the copy and first hears of the next switch.
    for (const auto& [id, listener] : state.listeners) {
        ids.push_back(id);
    }
    for (const int id : ids) {
        if (const auto found = state.listeners.find(id); found != state.listeners.end()) {
            // Called through a copy: a listener that resets itself erases the map entry, which
            // would destroy the function while it runs.
            const std::function<void()> changed = found->second;
            changed();
        }
    }
    return true;
}

// Discarding the returned Listener would destroy it at once and remove the callback again.
Strings::Listener Strings::OnLanguageChanged(std::function<void()> changed) {
    StringsState& state = StringsInUse();
    const int id = state.nextListener++;
    state.listeners.emplace(id, std::move(changed));
    return Listener(id);
}

} // namespace sudsy
