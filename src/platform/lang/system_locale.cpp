/*
 * SystemLocales copies SDL's list into strings, and ChooseLanguage walks such a list in order of
 * preference and returns the first language that is available. The two share no state, so the
 * choice can also be made from a hand-written list.
 */
#include "platform/lang/system_locale.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "platform/lang/strings.h"

namespace sudsy {
namespace {

// Cuts at the first separator and lowers the case: "de_AT" and "DE-ch" both give "de", while "fr"
// has no separator and stays whole.
std::string LanguageOf(const std::string& locale) {
    std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language;
}

} // namespace

std::vector<std::string> SystemLocales() {
    std::vector<std::string> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) {
        return locales;
    }
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* locale = list; locale->language != nullptr; ++locale) {
        locales.push_back(locale->country != nullptr ? std::string(locale->language) + "_" + locale->country
                                                     : std::string(locale->language));
    }
    SDL_free(list);
    return locales;
}

std::string ChooseLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& available) {
    for (const std::string& locale : preferred) {
        const std::string language = LanguageOf(locale);
        // Only the preferred side is lowered, so the available names must be lower case to match.
        if (std::find(available.begin(), available.end(), language) != available.end()) {
            return language;
        }
    }
    return Strings::kEnglish;
}

} // namespace sudsy
