/*
 * Steps through the languages of the strings table and remembers the choice. NextLanguage stores
 * what the player picks, and ApplyStoredLanguage reads the same preference key to set the
 * language, falling back to the system's locales.
 */
#include "core/language_button.h"

#include <algorithm>

#include "core/pref_keys.h"
#include "core/settings_manager.h"
#include "platform/lang/strings.h"
#include "platform/lang/system_locale.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void LanguageButton::describe(TypeInfo<LanguageButton>& t) {
    t.method("NextLanguage", &LanguageButton::NextLanguage)
        .doc("Switches to the next language (round again after the last) and stores it.")
        .about("The settings panel's language button: each tap switches to the next language of the strings table "
               "(English first, then the others in alphabetical order, round again) and stores it under "
               "\"Language\". Its label is a Text showing \"language.name\", the language's own name, which "
               "relabels itself with the rest of the screen.");
}

void LanguageButton::NextLanguage() {
    const std::vector<std::string> languages = Strings::Languages();
    if (languages.empty()) {
        return;
    }
    const auto current = std::find(languages.begin(), languages.end(), Strings::Language());
    // The modulo wraps at the end: with three languages, index 2 gives (2 + 1) % 3 = 0. A current
    // language missing from the list also leads to index 0. The empty list, which would divide by
    // zero, has already returned.
    const std::size_t next = current == languages.end() ? 0 : (current - languages.begin() + 1) % languages.size();
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->BtnClickSnd();
    }
    // Stored only after the switch succeeds, so a refused language is not kept.
    if (Strings::SetLanguage(languages[next])) {
        Prefs::SetString(PrefKeys::kLanguage, languages[next]);
    }
}

void LanguageButton::ApplyStoredLanguage() {
    const std::vector<std::string> languages = Strings::Languages();
    const std::string stored = Prefs::GetString(PrefKeys::kLanguage, "");
    // A stored language the tables no longer have is passed over here but stays in the
    // preferences.
    const bool known = std::find(languages.begin(), languages.end(), stored) != languages.end();
    Strings::SetLanguage(known ? stored : ChooseLanguage(SystemLocales(), languages));
}

} // namespace sudsy
