#include <string>

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/lang/strings.h"
#include "platform/render/font.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

struct FitCase {
    const char* name;
    const char* text;
    int width;
    int height;
    int fontSize;
    bool wrap;
    // What the fit must keep: the size as given, a readable size, or anything that fits.
    enum { Kept, Readable, Any } size;
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

// White text on black in a box in the middle of a 1280 x 720 screen (2/3 of a screen pixel per canvas pixel): no
// ink may fall outside the box, whatever the text.
TEST_P(TextFitTest, ALabelStaysInsideItsBox) {
    const FitCase& c = GetParam();
    test::TestWorld w;
    const nlohmann::json scene = {{"objects",
                                   {{{"name", "Main Camera"},
                                     {"tag", "MainCamera"},
                                     {"position", {0, 0, -10}},
                                     {"components", {{{"type", "Camera"}, {"backgroundColor", {0, 0, 0, 1}}}}}},
                                    {{"name", "Canvas"},
                                     {"components", {{{"type", "Canvas"}}}},
                                     {"children",
                                      {{{"name", "Label"},
                                        {"rect", {{"size", {c.width, c.height}}}},
                                        {"components",
                                         {{{"type", "Text"},
                                           {"text", c.text},
                                           {"fontSize", c.fontSize},
                                           {"wrap", c.wrap},
                                           {"alignment", 4},
                                           {"color", {1, 1, 1, 1}}}}}}}}}}}};
    ASSERT_TRUE(w.LoadSceneText(scene.dump(), "fit"));
    w.Step();
    const Text* label = GameObject::Find("Label")->GetComponent<Text>();
    const Bitmap frame = w.render().Capture();

    const float left = 640.0f - c.width / 3.0f;
    const float right = 640.0f + c.width / 3.0f;
    const float top = 360.0f - c.height / 3.0f;
    const float bottom = 360.0f + c.height / 3.0f;
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.At(x, y)[0] < 96) {
                continue;
            }
            // A pixel of slack for the edges of antialiased glyphs.
            const bool in = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
            (in ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 200) << c.name << ": the text is drawn";
    EXPECT_EQ(outside, 0) << c.name << " at " << label->FittedFontSize();
    switch (c.size) {
    case FitCase::Kept:
        EXPECT_EQ(label->FittedFontSize(), c.fontSize) << c.name;
        EXPECT_EQ(label->FittedWrap(), c.wrap) << c.name;
        break;
    case FitCase::Readable:
        EXPECT_LT(label->FittedFontSize(), c.fontSize) << c.name;
        EXPECT_GE(label->FittedFontSize(), Text::kReadableFontSize) << c.name;
        break;
    case FitCase::Any:
        EXPECT_LT(label->FittedFontSize(), Text::kReadableFontSize) << c.name;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitTest,
    ::testing::Values(FitCase{"short", "Los!", 300, 120, 64, true, FitCase::Kept},
                      FitCase{"long German bubble", "Gieß alles in die Pfanne und dreh am Knopf!", 620, 180, 64, true,
                              FitCase::Readable},
                      // A label kept on one line shrinks to the floor, then wraps there rather than shrinking further.
                      FitCase{"one line", "Tippen Sie diese Zahlen an:", 420, 200, 80, false, FitCase::Readable},
                      // One word wider than the box at any readable size: smaller still, never spilling out.
                      FitCase{"one long word", "Donaudampfschifffahrtsgesellschaft", 330, 120, 64, true, FitCase::Any}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(TextFitTest, ALabelRefitsWhenItsTextChanges) {
    test::TestWorld w;
    GameObject* canvas = w.Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = w.Create("Label", canvas);
    Text& label = *object->AddComponent<Text>();
    label.GetRectTransform().SetSize({400, 100});
    label.fontSize = 60;
    label.text = "Hi";
    EXPECT_EQ(label.FittedFontSize(), 60);
    label.text = "Schraub die Räder fest, dann geht's los!";
    EXPECT_LT(label.FittedFontSize(), 60);
    label.text = "Hi";
    EXPECT_EQ(label.FittedFontSize(), 60);

    // A line typed word by word keeps the size that fits the whole line from its first word on.
    const std::string line = "Gieß alles in die Pfanne und dreh am Knopf!";
    label.text = line;
    const int whole = label.FittedFontSize();
    label.FitAs(line);
    for (const char* typed : {"Gieß", "Gieß alles in", "Gieß alles in die Pfanne und"}) {
        label.text = typed;
        EXPECT_EQ(label.FittedFontSize(), whole) << typed;
    }
    label.text = "Hi";
    EXPECT_EQ(label.FittedFontSize(), 60) << "another text fits by itself";
}

// Every character of every language's texts has a glyph in the game font: no accent turns into a box.
TEST(ShippedStrings, TheGameFontDrawsEveryCharacter) {
    std::string error;
    const std::shared_ptr<Font> font = Font::Open(Font::DefaultFile(), 32, error);
    ASSERT_NE(font, nullptr) << error;
    std::vector<std::string> problems;
    const StringTable table = StringTable::Load(std::filesystem::path(SUDSY_TEST_ASSET_DIR) / "strings", problems);
    int checked = 0;
    for (const std::string& language : table.Languages()) {
        for (const auto& [key, entry] : table.TextsOf(language)) {
            const std::string& text = entry.text;
            for (std::size_t i = 0; i < text.size();) {
                // UTF-8 to a code point.
                const auto byte = static_cast<unsigned char>(text[i]);
                const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
                Uint32 code = length == 1 ? byte : byte & (0x3F >> (length - 1));
                for (int k = 1; k < length && i + k < text.size(); ++k) {
                    code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
                }
                i += length;
                if (code != '\n') {
                    EXPECT_TRUE(TTF_GlyphIsProvided32(font->Handle(), code))
                        << language << " " << key << ": U+" << std::hex << code;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

} // namespace
} // namespace sudsy
