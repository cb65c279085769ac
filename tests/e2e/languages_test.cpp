#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "platform/lang/strings.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

std::vector<Text*> KeyedTexts(TestWorld& w) {
    std::vector<Text*> texts;
    w.world().ForEachObject([&](GameObject& object) {
        if (Text* text = object.GetComponent<Text>(); text != nullptr && !text->textKey.empty()) {
            texts.push_back(text);
        }
        return true;
    });
    return texts;
}

// Every text the shipped scenes name, in every language, fits its box at a readable size: a translation too long
// for its bubble, button or panel shows up here (German is the longest).
TEST(Languages, EveryShippedTextFitsItsBoxReadablyInEveryLanguage) {
    TestWorld w;
    std::vector<std::filesystem::path> scenes;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SUDSY_TEST_ASSET_DIR) / "scenes")) {
        scenes.push_back(entry.path());
    }
    ASSERT_FALSE(scenes.empty());
    for (const auto& scene : scenes) {
        ASSERT_TRUE(w.LoadScene(scene.string())) << scene;
        const std::vector<Text*> texts = KeyedTexts(w);
        for (const std::string& language : Strings::Languages()) {
            ASSERT_TRUE(Strings::SetLanguage(language));
            for (Text* text : texts) {
                // Labels not shown yet take their text when they appear; take it now.
                text->SetTextKey(text->textKey);
                EXPECT_GE(text->FittedFontSize(), std::min(text->fontSize, Text::kReadableFontSize))
                    << scene.filename().string() << ": " << text->GetGameObject().Path() << " in " << language << ": \""
                    << text->text << "\"";
            }
        }
        Strings::SetLanguage(Strings::kEnglish);
    }
}

TEST(Languages, TheSettingsPanelsLanguageButtonRelabelsTheHomeScreen) {
    TestWorld w;
    Prefs::SetInt(PrefKeys::kTerm, 1);
    ASSERT_TRUE(w.LoadScene("menu"));
    w.Advance(3.0);
    const auto tap = [&](const char* name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        w.Tap(glm::vec2(object->GetTransform().Position()));
    };
    const auto shown = [](const char* name) { return GameObject::Find(name)->GetComponent<Text>()->text; };
    EXPECT_EQ(shown("CardName 1"), "Kitchen");
    tap("SettingsButton");
    w.Advance(1.0);
    tap("LanguageButton");
    EXPECT_EQ(shown("CardName 1"), "Küche");
    EXPECT_EQ(shown("LanguageName"), "Deutsch");
    EXPECT_EQ(Prefs::GetString(PrefKeys::kLanguage), "de");
    // The next scene comes up in the chosen language.
    ASSERT_TRUE(w.LoadScene("L1"));
    w.Step();
    EXPECT_EQ(shown("PopupText 0"), "Wir waschen das Auto!");
    Strings::SetLanguage(Strings::kEnglish);
}

} // namespace
} // namespace sudsy::test
