/*
 * Lays out a label's text and finds the font size and wrapping that keep it inside its rectangle.
 * The fields of Text become a TextStyle, FitProbe measures that style through the render device at
 * trial sizes, and Fitted keeps the outcome in m_fit until one of its inputs changes. Drawing and
 * the size queries share that cache, so they agree while the inputs stay the same. The language
 * side only writes `text`: a switch of language calls Relabel, and the changed string makes the
 * next Fitted call measure again.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <optional>

#include "platform/data/config_check.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/render_device.h"
#include "platform/render/render_service.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {
namespace {

// The nine anchors run row by row, three to a row, so the remainder by 3 picks the column and the
// quotient the row: 7 gives 7 % 3 = 1, Center, and 7 / 3 = 2, Bottom. The colour is left for Draw
// to fill in.
TextStyle StyleOf(const Text& text) {
    static constexpr HAlign kHorizontal[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    static constexpr VAlign kVertical[] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
    int anchor = static_cast<int>(text.alignment);
    // Keeps both table lookups within their three entries; a value outside the enum is laid out as
    // upper left.
    if (anchor < 0 || anchor > 8) {
        anchor = 0;
    }
    TextStyle style;
    style.font = text.font;
    style.size = static_cast<float>(text.fontSize);
    style.horizontal = kHorizontal[anchor % 3];
    style.vertical = kVertical[anchor / 3];
    style.wrap = text.wrap;
    return style;
}

// The word of `text` that is widest at `size` on its own line.
std::string WidestWord(RenderDevice& device, const std::string& text, TextStyle style) {
    std::string widest;
    // Starting at -1 lets even a word measured as 0 wide be taken, so the result is empty only
    // when the text holds no word.
    int widestWidth = -1;
    std::size_t start = 0;
    while (start < text.size()) {
        // After the last separator find_first_of gives npos; min turns that into the end of the
        // text, and the next start then ends the loop. Separators in a row give end == start and
        // no word.
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start) {
            const std::string word = text.substr(start, end - start);
            const int width = device.MeasureText(word, style, 0.0f).x;
            if (width > widestWidth) {
                widest = word;
                widestWidth = width;
            }
        }
        start = end + 1;
    }
    return widest;
}

// Holds the text by reference, so the string must outlive the probe. `style` is scratch: each Fits
// call overwrites its size and wrap.
struct FitProbe {
    RenderDevice& device;
    const std::string& text;
    TextStyle style;
    glm::vec2 box;
    // Lines break only between words: a size at which one word alone is wider than the box does not fit (the
    // renderer would cut the word). Found when first needed.
    std::optional<std::string> widestWord;

    bool Fits(int size, bool wrap) {
        style.size = static_cast<float>(size);
        style.wrap = wrap;
        const glm::vec2 measured(device.MeasureText(text, style, wrap ? box.x : 0.0f));
        // Half a pixel of slack absorbs fractional boxes: a text 100 wide fits a box of 99.5, one
        // 101 wide does not.
        if (measured.x > box.x + 0.5f || measured.y > box.y + 0.5f) {
            return false;
        }
        // Unwrapped, the width just checked already covers every word of the line.
        if (!wrap) {
            return true;
        }
        // The word is picked at the size of the first wrapped probe that gets this far; later
        // probes only measure that same word again.
        if (!widestWord) {
            widestWord = WidestWord(device, text, style);
        }
        return device.MeasureText(*widestWord, style, 0.0f).x <= box.x + 0.5f;
    }

    // The largest size in [low, high] at which the text fits, or low - 1 when none does. A smaller font never
    // needs more room, so a binary search finds it in a few measurements.
    int LargestFitting(int low, int high, bool wrap) {
        // With low 24, high 31 and 28 the largest size that fits, the probes are 27 (fits), 29
        // (too big) and 28 (fits). An empty range, high below low, gives low - 1 without
        // measuring.
        int best = low - 1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            if (Fits(middle, wrap)) {
                best = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return best;
    }
};

} // namespace

void Text::describe(TypeInfo<Text>& t) {
    t.field("text", &Text::text)
        .doc("what the label shows (a literal text; with textKey, the key's text in the current language)")
        .field("textKey", &Text::textKey)
        .doc("a key of the strings table (docs/languages.md): the label shows its text in the current language")
        .field("font", &Text::font)
        .doc("a font file (an asset path); empty is the game font")
        .field("fontSize", &Text::fontSize, 32)
        .doc("in canvas pixels; the largest size the text is drawn at")
        .field("alignment", &Text::alignment, TextAnchor::UpperLeft)
        .doc("where the text sits in the rectangle (0 upper left .. 8 lower right)")
        .field("wrap", &Text::wrap, true)
        .doc("lines break at words to fit the width")
        .about("A UI label: `text` laid out in the object's rectangle at `fontSize` canvas pixels, tinted by the "
               "colour. Lines break at words to fit the width with `wrap` (else only at newlines). A text too big for "
               "its rectangle is drawn smaller until it fits: down to a readable floor on its own lines, then "
               "wrapped, then smaller still, so it never spills out. With `textKey` the label shows that key of the "
               "strings table in the current language, and follows every switch of language. Andika is the font "
               "unless `font` names another font file (an asset path).");
}

void Text::validate(const Text& c, ConfigCheck& check) {
    if (!c.textKey.empty()) {
        check.TextKey("textKey", c.textKey);
    }
}

void Text::Awake() {
    Graphic::Awake();
    if (!textKey.empty()) {
        // Goes through SetTextKey so that a key already set on the component gets the language
        // listener too.
        SetTextKey(textKey);
    }
}

void Text::SetTextKey(std::string key) {
    textKey = std::move(key);
    Relabel();
    // One listener is enough: its callback reads the current textKey, so a later key needs no
    // second one.
    if (!m_language.Active()) {
        m_language = Strings::OnLanguageChanged([this] { Relabel(); });
    }
}

void Text::Relabel() {
    // With an empty key the text stays as it last was.
    if (!textKey.empty()) {
        text = Strings::Get(textKey);
    }
}

// Measures at the full fontSize, not the fitted one, and wraps at the rectangle's present width.
// Without `wrap` or a RectTransform the width is 0, which means no wrapping.
glm::vec2 Text::PreferredSize() const {
    RenderService* service = RenderService::Current();
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (service == nullptr || text.empty()) {
        return glm::vec2(0.0f);
    }
    const float wrapWidth = wrap && rect != nullptr ? rect->Size().x : 0.0f;
    return glm::vec2(service->Device().MeasureText(text, StyleOf(*this), wrapWidth));
}

const Text::Fit& Text::Fitted(RenderDevice& device, glm::vec2 box) const {
    box = glm::max(box, glm::vec2(0.0f)); // also NaN
    // While `text` is the start of m_fitAs the longer string decides the size: "Hel" is sized as
    // "Hello there". A text that is longer or differs is sized by itself.
    const std::string& sizing = m_fitAs.compare(0, text.size(), text) == 0 ? m_fitAs : text;
    // m_fit starts with a box of -1, which no clamped box equals, so the first call cannot take it
    // for an answer.
    if (m_fit.box == box && m_fit.fontSize == fontSize && m_fit.wrap == wrap && m_fit.text == sizing &&
        m_fit.font == font) {
        return m_fit;
    }
    // Stores the inputs with fontSize and wrap as the answer, so the early returns below leave the
    // text at its own size.
    m_fit = Fit{sizing, font, box, fontSize, wrap, fontSize, wrap};
    if (sizing.empty() || fontSize <= 1 || box.x <= 0.0f || box.y <= 0.0f) {
        return m_fit;
    }
    const TextStyle style = StyleOf(*this);
    FitProbe probe{device, sizing, style, box, std::nullopt};
    if (probe.Fits(fontSize, wrap)) {
        return m_fit;
    }
    // For fontSize 32 the floor is 24, for 60 it is 30, for 20 it is 20. fontSize is above 1 here,
    // so clamp gets a valid range.
    const int floor = std::clamp(std::max(kReadableFontSize, fontSize / 2), 1, fontSize);
    // fontSize itself has just failed, so the search ends one below it. Where the floor equals
    // fontSize the range is empty and the result is floor - 1, which leads on to the next stage.
    int size = probe.LargestFitting(floor, fontSize - 1, wrap);
    if (size < floor && !wrap) {
        // Wrapped, the full fontSize has not been tried yet, so this range includes it.
        size = probe.LargestFitting(floor, fontSize, true);
        m_fit.fittedWrap = true;
    }
    if (size < floor) {
        // Even wrapped at the floor it is too big for its box: smaller still rather than spilling out or cutting
        // a word.
        size = std::max(1, probe.LargestFitting(1, floor - 1, true));
        m_fit.fittedWrap = true;
    }
    m_fit.fittedSize = size;
    return m_fit;
}

int Text::FittedFontSize() const {
    RenderService* service = RenderService::Current();
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return service != nullptr && rect != nullptr ? Fitted(service->Device(), rect->Size()).fittedSize : fontSize;
}

bool Text::FittedWrap() const {
    RenderService* service = RenderService::Current();
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return service != nullptr && rect != nullptr ? Fitted(service->Device(), rect->Size()).fittedWrap : wrap;
}

void Text::Draw(const UiDrawContext& context) const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr || text.empty()) {
        return;
    }
    // The size comes from the string Fitted chose, but DrawText gets `text` itself, so a
    // half-typed line appears at the size of the whole.
    const Fit& fit = Fitted(context.device, rect->Size());
    TextStyle style = StyleOf(*this);
    style.size = static_cast<float>(fit.fittedSize);
    style.wrap = fit.fittedWrap;
    style.color = DrawColor(context.groupAlpha);
    context.device.DrawText(text, style, rect->Size(), context.view.DeviceQuad(rect->WorldCorners()));
}

} // namespace sudsy
