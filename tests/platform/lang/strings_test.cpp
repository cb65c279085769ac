/*
 * Builds string tables, from small JSON files or in memory, and checks loading, lookup with
 * fallback to English, and language switches. Strings holds one table and one current language for
 * the whole program, so the fixture resets both after each test. Loading reports bad files and
 * entries in a list of problems and goes on with the rest, while a failed lookup is logged, which
 * is why the fixture also captures the log.
 */
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/lang/strings.h"
#include "platform/log/log.h"

namespace sudsy {
namespace {

// A strings folder on disk, and the game's texts switched to it for the test.
class StringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test runs apart; the folder itself appears with the first Write.
        m_root = std::filesystem::temp_directory_path() / ("sudsy-strings-" + std::to_string(std::random_device{}()));
        m_previousSink =
            Log::SetSink([this](LogLevel level, std::string_view text) { m_logs.push_back(Log::Format(level, text)); });
    }
    void TearDown() override {
        Strings::SetLanguage(Strings::kEnglish);
        Strings::Use(StringTable{});
        // The sink installed in SetUp captures this, so it must be replaced before the fixture
        // goes away.
        Log::SetSink(m_previousSink);
        std::filesystem::remove_all(m_root);
    }

    void Write(const std::string& path, const std::string& json) {
        const auto file = m_root / "strings" / path;
        // An ofstream does not create folders, and a failed open would go unnoticed here.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    int Errors() const {
        int n = 0;
        for (const auto& line : m_logs) {
            // Log::Format puts the level in front, so a line counts only when "ERROR: " is at its
            // very start.
            n += line.rfind("ERROR: ", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    std::filesystem::path m_root;
    std::vector<std::string> m_logs;
    Log::Sink m_previousSink;
};

TEST_F(StringsTest, ReadsEveryFileOfEveryLanguageAndReportsBadOnes) {
    Write("en/labels.json", R"({"menu.title": "Sudsy", "menu.play": "Play"})");
    Write("en/voice.json", R"({"praise.good": "Good job!"})");
    Write("de/labels.json", R"({"menu.play": "Spielen", "menu.count": 3})");
    Write("de/more.json", R"({"menu.play": "Los"})");
    Write("fr/broken.json", R"({"menu.play": )");
    Write("fr/list.json", R"(["menu.play"])");
    Write("es/notes.txt", "not read");

    std::vector<std::string> problems;
    const StringTable table = StringTable::Load(m_root / "strings", problems);

    // English comes first and the others follow in alphabetical order. The folder alone makes a
    // language: es has no JSON file and fr no readable one, yet both are listed.
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "de", "es", "fr"}));
    EXPECT_EQ(*table.Find("en", "praise.good"), "Good job!");
    EXPECT_EQ(*table.Find("de", "menu.play"), "Spielen") << "the first file of a language keeps a key";
    EXPECT_EQ(table.Find("de", "menu.count"), nullptr);
    EXPECT_EQ(table.TextsOf("en").at("praise.good").file, "strings/en/voice.json");
    // The order is part of the check: by language, then by file name, which is also why
    // labels.json wins over more.json.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "strings/de/labels.json: menu.count: the text is not a string",
                            "strings/de/more.json: menu.play: already given in strings/de/labels.json",
                            "strings/fr/broken.json: not a JSON object of key -> text",
                            "strings/fr/list.json: not a JSON object of key -> text",
                        }));
}

TEST_F(StringsTest, LooksUpTheCurrentLanguageThenEnglishThenShowsTheKey) {
    StringTable table;
    table.Set("en", "menu.play", "Play");
    table.Set("en", "menu.shop", "Shop");
    table.Set("de", "menu.play", "Spielen");
    Strings::Use(std::move(table));

    struct Case {
        const char* language;
        const char* key;
        const char* shown;
    };
    for (const Case& c : {Case{"en", "menu.play", "Play"}, Case{"de", "menu.play", "Spielen"},
                          Case{"de", "menu.shop", "Shop"}, Case{"de", "menu.gone", "menu.gone"}}) {
        ASSERT_TRUE(Strings::SetLanguage(c.language));
        EXPECT_EQ(Strings::Get(c.key), c.shown) << c.language << " " << c.key;
    }
    // The loop leaves de as the current language, so menu.shop, given only in en, shows that Has
    // counts the English fallback too.
    EXPECT_FALSE(Strings::Has("menu.gone"));
    EXPECT_TRUE(Strings::Has("menu.shop"));
    // This is the second lookup of the missing key, after the one in the loop, and the log must
    // still hold one error.
    Strings::Get("menu.gone");
    EXPECT_EQ(Errors(), 1) << "a missing key is logged once";
    EXPECT_EQ(m_logs.back(), "ERROR: Strings: no text for 'menu.gone' in de or en; showing the key");
}

TEST_F(StringsTest, TellsListenersOfEachSwitchUntilTheyGo) {
    StringTable table;
    table.Set("en", "k", "en");
    table.Set("fr", "k", "fr");
    Strings::Use(std::move(table));
    std::vector<std::string> seen;
    Strings::Listener first = Strings::OnLanguageChanged([&] { seen.push_back("1:" + Strings::Get("k")); });
    Strings::Listener second;
    // The first listener ends the second one while it is told: the second is not called afterwards.
    second = Strings::OnLanguageChanged([&] {
        seen.push_back("2:" + Strings::Language());
        // The first listener has already been told of this switch when its handle is reset, so
        // "1:fr" is still in the list.
        first.Reset();
    });

    EXPECT_TRUE(Strings::SetLanguage("fr"));
    // Choosing the current language succeeds without telling anyone, and an unknown one fails and
    // leaves fr in place; neither adds to the list.
    EXPECT_TRUE(Strings::SetLanguage("fr")) << "the current language";
    EXPECT_FALSE(Strings::SetLanguage("xx"));
    EXPECT_EQ(Strings::Language(), "fr");
    second.Reset();
    // Both handles have been reset by now, so this switch is told to nobody.
    EXPECT_TRUE(Strings::SetLanguage("en"));

    EXPECT_EQ(seen, (std::vector<std::string>{"1:fr", "2:fr"}));
    EXPECT_FALSE(first.Active());
}

TEST_F(StringsTest, ANewTableKeepsTheLanguageWhenItHasIt) {
    StringTable both;
    both.Set("en", "k", "en");
    both.Set("es", "k", "es");
    Strings::Use(both);
    ASSERT_TRUE(Strings::SetLanguage("es"));
    // The table is passed by name, not moved, because it is used a second time here.
    Strings::Use(both);
    EXPECT_EQ(Strings::Language(), "es");
    StringTable english;
    english.Set("en", "k", "en");
    // Without es in the new table the current language cannot stay, and it falls back to English.
    Strings::Use(english);
    EXPECT_EQ(Strings::Language(), "en");
}

TEST(ShippedStrings, EveryLanguageReadsWithoutProblems) {
    std::vector<std::string> problems;
    const StringTable table = StringTable::Load(std::filesystem::path(SUDSY_TEST_ASSET_DIR) / "strings", problems);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(table.HasLanguage("en"));
    EXPECT_NE(table.Find("en", "instruction.carwash.start"), nullptr);
}

} // namespace
} // namespace sudsy
