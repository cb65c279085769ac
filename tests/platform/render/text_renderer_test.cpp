/*
 * Tests text drawing by measuring where ink lands on a black frame, and tests the text cache
 * through its hit, entry and byte counts. The drawing tests send a string through a headless
 * device, read the pixels back and reduce them to a bounding box, which needs no knowledge of the
 * glyph shapes. The cache tests build a separate renderer on the same device, so their counters
 * start at zero and are not disturbed by what the device draws itself.
 */
#include <algorithm>

#include "platform/render/render_test_support.h"

namespace sudsy {
namespace {

// The box around every pixel that differs from the black background; empty (w = 0) when none does.
struct Ink {
    // Starts above any coordinate of these small frames, with the maxima at -1, so the first ink
    // pixel sets all four limits. If there is none, the limits stay crossed over and are
    // meaningless, which is why callers look at the count.
    int minX = 1 << 20;
    int minY = 1 << 20;
    int maxX = -1;
    int maxY = -1;
    int count = 0;
};

Ink FindInk(const Bitmap& frame) {
    Ink ink;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const auto p = frame.At(x, y);
            // The threshold of 40 passes over the faintest smoothed edges, and testing each
            // channel by itself finds text of any bright colour.
            if (p[0] > 40 || p[1] > 40 || p[2] > 40) {
                ink.minX = std::min(ink.minX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxX = std::max(ink.maxX, x);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.count;
            }
        }
    }
    return ink;
}

Ink DrawAndFindInk(RenderDevice& device, std::string_view text, const TextStyle& style, const RectF& box) {
    device.BeginFrame(Color::Black());
    device.DrawText(text, style, box);
    // The pixels are read after the text is drawn and while the frame is still open.
    Bitmap frame = device.ReadPixels();
    device.EndFrame();
    return FindInk(frame);
}

TEST(TextRendererTest, TextLandsInsideItsBoxWhereAligned) {
    auto device = test::MakeHeadless(400, 200);
    ASSERT_NE(device, nullptr);
    // The box keeps 50 pixels free at the sides and 40 above and below, so text that spills out
    // lands in the frame and is caught.
    const RectF box{50, 40, 300, 120};
    struct Case {
        HAlign h;
        VAlign v;
        bool nearLeft;
        bool nearRight;
        bool nearTop;
        bool nearBottom;
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, true, false, true, false},
        {HAlign::Center, VAlign::Middle, false, false, false, false},
        {HAlign::Right, VAlign::Bottom, false, true, false, true},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = 32;
        style.color = {1, 1, 0, 1};
        style.horizontal = c.h;
        style.vertical = c.v;
        const Ink ink = DrawAndFindInk(*device, "Sudsy", style, box);
        // Tags failures with the case, tens for the horizontal and units for the vertical
        // alignment.
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        // Stops here if hardly anything was drawn, since the limits compared below would then
        // prove nothing.
        ASSERT_GT(ink.count, 100);
        EXPECT_GE(ink.minX, box.x);
        EXPECT_LE(ink.maxX, box.x + box.w);
        EXPECT_GE(ink.minY, box.y);
        EXPECT_LE(ink.maxY, box.y + box.h);
        // Each comparison works both ways: ink must be close to the edges it is aligned to and
        // must keep away from the others, so centred text fails if it touches a side. The vertical
        // margin is 16 and not 10 because a line of text leaves space above and below its glyphs.
        EXPECT_EQ(ink.minX - box.x < 10, c.nearLeft);
        EXPECT_EQ(box.x + box.w - ink.maxX < 10, c.nearRight);
        EXPECT_EQ(ink.minY - box.y < 16, c.nearTop);
        EXPECT_EQ(box.y + box.h - ink.maxY < 16, c.nearBottom);
    }
}

TEST(TextRendererTest, WrapsToTheBoxWidthOnlyWhenAskedTo) {
    auto device = test::MakeHeadless(64, 64);
    ASSERT_NE(device, nullptr);
    TextStyle style;
    style.size = 20;
    // A width of 0 means no wrapping, so this is the size of a single line and the yardstick for
    // the next check.
    const glm::ivec2 line = device->MeasureText("a long line of words", style, 0.0f);
    const glm::ivec2 wrapped = device->MeasureText("a long line of words", style, 80.0f);
    EXPECT_GT(line.x, 80);
    EXPECT_LE(wrapped.x, 80);
    // The height is compared with the measured line and not with a number, which keeps the test
    // independent of the font.
    EXPECT_GE(wrapped.y, 2 * line.y);
    EXPECT_EQ(device->MeasureText("", style, 0.0f), glm::ivec2(0));
}

TEST(TextRendererTest, CacheReusesTexturesAndStaysBounded) {
    auto device = test::MakeHeadless(64, 64);
    ASSERT_NE(device, nullptr);
    // The limit of 4 entries is small enough for the loop below to overrun it many times.
    TextRenderer text(*device, 4);
    std::string error;
    const auto first = text.Render("score 1", "", 24, 0, HAlign::Left, error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(text.Render("score 1", "", 24, 0, HAlign::Left, error), first);
    // The size is part of the cache key, so 25 instead of 24 must give another texture.
    EXPECT_NE(text.Render("score 1", "", 25, 0, HAlign::Left, error), first);
    // Of the three calls so far two had to render and one was served from the cache.
    EXPECT_EQ(text.Hits(), 1u);
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(text.Render("score " + std::to_string(i), "", 24, 0, HAlign::Left, error), nullptr) << error;
    }
    // Far more than four different strings have gone through, so older entries must have been
    // dropped.
    EXPECT_EQ(text.Entries(), 4u);

    // A font that cannot be found: the error names it, and drawing falls back to the game font.
    EXPECT_EQ(text.Render("x", "fonts/none.ttf", 24, 0, HAlign::Left, error), nullptr);
    EXPECT_THAT(error, testing::HasSubstr("cannot load font 'fonts/none.ttf'"));
    TextStyle style;
    style.font = "fonts/none.ttf";
    // This goes through the device, which recovers from the missing font, whereas the direct call
    // above reports it and returns null.
    EXPECT_GT(DrawAndFindInk(*device, "x", style, {0, 0, 64, 64}).count, 10);
}

// Fitting a text tries many sizes; measuring one keeps its size, not a texture, until the text is drawn.
TEST(TextRendererTest, MeasuringHoldsNoTextureAndGivesTheDrawnSize) {
    auto device = test::MakeHeadless(64, 64);
    ASSERT_NE(device, nullptr);
    TextRenderer text(*device);
    std::string error;
    const glm::ivec2 measured = text.Measure("Wash the car", "", 40, 120, HAlign::Center, error);
    EXPECT_GT(measured.y, 40) << "wrapped onto two lines";
    EXPECT_EQ(text.Bytes(), 0u);
    const auto drawn = text.Render("Wash the car", "", 40, 120, HAlign::Center, error);
    ASSERT_NE(drawn, nullptr) << error;
    // Layout relies on the measured size before anything is drawn, so both paths must wrap alike.
    EXPECT_EQ(drawn->Size(), measured);
    EXPECT_GT(text.Bytes(), 0u);
    EXPECT_EQ(text.Measure("", "", 40, 0, HAlign::Left, error), glm::ivec2(0));
}

} // namespace
} // namespace sudsy
