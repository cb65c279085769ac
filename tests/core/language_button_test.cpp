/*
 * Checks how the game's language is chosen and changed. The pure matching function is tested with
 * plain lists; the start-up choice is tested with a faked system locale and stored preferences;
 * the button is tested in a small scene whose labels must follow each tap. Language, preferences
 * and environment are shared by the whole process, so the tests reset them around their cases.
 */
#include "core/language_button.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/lang/strings.h"
#include "platform/lang/system_locale.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// Order of preference decides, not the order of the tables: with pt_BR, fr-CA and de, Portuguese
// is skipped and French wins over German. Region suffixes and letter case are ignored, and English
// is the answer when nothing matches or the list is empty.
TEST(ChooseLanguage, TakesTheFirstPreferredLanguageTheTablesSpeak) {
    const std::vector<std::string> available = {"en", "de", "es", "fr"};
    struct Case {
        std::vector<std::string> preferred;
        const char* chosen;
    };
    for (const Case& c : {Case{{"de_AT"}, "de"}, Case{{"pt_BR", "fr-CA", "de"}, "fr"}, Case{{"ES"}, "es"},
                          Case{{"it", "en_GB"}, "en"}, Case{{"C"}, "en"}, Case{{}, "en"}}) {
        EXPECT_EQ(ChooseLanguage(c.preferred, available), c.chosen) << testing::PrintToString(c.preferred);
    }
}

// The system's language as SDL reads it on this platform (the LANG of the environment), set per case.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* lang) {
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An unset variable is kept as nullopt, so the destructor can remove it again instead
            // of setting it to an empty text.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
    }
    ~SystemLanguage() {
        for (const auto& [name, value] : m_saved) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(LanguageButton, TheStoredChoiceWinsOverTheSystemsLanguage) {
    test::TestWorld w;
    struct Case {
        const char* stored; // nullptr: no choice stored yet
        const char* system;
        const char* language;
    };
    // The unknown stored "xx" must count as no choice and let the system's Spanish through;
    // Portuguese has no table and ends in English.
    for (const Case& c : {Case{nullptr, "fr_FR.UTF-8", "fr"}, Case{"de", "fr_FR.UTF-8", "de"},
                          Case{"xx", "es_ES.UTF-8", "es"}, Case{nullptr, "pt_BR.UTF-8", "en"}}) {
        // Must exist before ApplyStoredLanguage reads the locale; its destructor restores the
        // environment at the end of each round.
        const SystemLanguage system(c.system);
        Prefs::DeleteAll();
        if (c.stored) {
            Prefs::SetString(PrefKeys::kLanguage, c.stored);
        }
        // Clears the previous round's result, which could otherwise pass for this one's.
        Strings::SetLanguage(Strings::kEnglish);
        LanguageButton::ApplyStoredLanguage();
        EXPECT_EQ(Strings::Language(), c.language) << (c.stored ? c.stored : "none") << " / " << c.system;
        EXPECT_EQ(Prefs::HasKey(PrefKeys::kLanguage), c.stored != nullptr) << "starting stores nothing";
    }
    Strings::SetLanguage(Strings::kEnglish);
}

TEST(LanguageButton, EachTapShowsTheNextLanguageAtOnceAndStoresIt) {
    test::TestWorld w;
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Language", "components": [{"type": "LanguageButton"}], "children": [
            {"name": "Name", "components": [{"type": "Text", "textKey": "language.name"}]}]},
          {"name": "Title", "components": [{"type": "Text", "textKey": "exit.title"}]},
          {"name": "Hidden", "active": false, "children": [
            {"name": "Later", "components": [{"type": "Text", "textKey": "moregames.title"}]}]}]}]})"));
    w.Step();
    LanguageButton& button = *GameObject::Find("Language")->GetComponent<LanguageButton>();
    // Searches by walking all objects so that it also reaches a label under an inactive parent,
    // and stops at the first one with text.
    const auto shown = [&](const char* name) {
        std::string found;
        w.world().ForEachObject([&](GameObject& object) {
            if (object.Name() == name) {
                found = object.GetComponent<Text>()->text;
            }
            return found.empty();
        });
        return found;
    };
    EXPECT_EQ(shown("Name"), "English");
    EXPECT_EQ(shown("Title"), "Leaving already?");

    struct Step {
        const char* language;
        const char* name;
        const char* title;
    };
    // The fifth step repeats German to show that the cycle wraps round after English.
    for (const Step& s : {Step{"de", "Deutsch", "Schon fertig?"}, Step{"es", "Español", "¿Ya te vas?"},
                          Step{"fr", "Français", "Tu pars déjà\u00a0?"}, Step{"en", "English", "Leaving already?"},
                          Step{"de", "Deutsch", "Schon fertig?"}}) {
        button.NextLanguage();
        EXPECT_EQ(Strings::Language(), s.language);
        EXPECT_EQ(Prefs::GetString(PrefKeys::kLanguage), s.language);
        EXPECT_EQ(shown("Name"), s.name);
        EXPECT_EQ(shown("Title"), s.title);
    }
    // A label that was hidden through the switches shows the language of the moment it appears.
    w.world().ForEachObject([](GameObject& object) {
        if (object.Name() == "Hidden") {
            object.SetActive(true);
        }
        return true;
    });
    // German, because the last tap above chose it while this label was still hidden.
    EXPECT_EQ(shown("Later"), "Mehr Spiele");
    Strings::SetLanguage(Strings::kEnglish);
}

} // namespace
} // namespace sudsy
