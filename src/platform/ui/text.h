#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/lang/strings.h"
#include "platform/ui/graphic.h"

namespace sudsy {

class ConfigCheck;
struct TextStyle;

// Where a text sits in its rectangle (the numbering scene files use).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// A UI label: `text` laid out in the object's rectangle at `fontSize` canvas pixels, tinted by the colour. Lines
// break at words to fit the width with `wrap` (else only at newlines). A text too big for its rectangle is drawn
// smaller until it fits: down to a readable floor on its own lines, then wrapped, then smaller still, so it never
// spills out. With `textKey` the label shows that key of the strings table in the current language, and follows
// every switch of language. Andika is the font unless `font` names another font file (an asset path).
class Text : public Graphic {
public:
    // The smallest size a text shrinks to before a label that does not wrap wraps, in canvas pixels (or its own
    // size when that is smaller, or half of it when that is larger).
    static constexpr int kReadableFontSize = 24;

    std::string text;
    std::string textKey;
    std::string font;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    static void describe(TypeInfo<Text>& t);
    static void validate(const Text& c, ConfigCheck& check);

    void Awake() override;
    // Shows `key` of the strings table from now on, in the current language and after every switch.
    void SetTextKey(std::string key);

    // While `text` is the start of `whole` (a line being typed word by word), the text is drawn at the size that
    // fits all of `whole`, so it does not shrink as the words come.
    void FitAs(std::string whole) { m_fitAs = std::move(whole); }

    // Size of the laid-out text at `fontSize` in canvas pixels, {0, 0} without a render service.
    glm::vec2 PreferredSize() const;
    // The font size and wrapping the text is drawn with in its rectangle; `fontSize` and `wrap` when it fits (or
    // without a render service).
    int FittedFontSize() const;
    bool FittedWrap() const;
    void Draw(const UiDrawContext& context) const override;

private:
    struct Fit {
        std::string text;
        std::string font;
        glm::vec2 box{-1.0f};
        int fontSize = 0;
        bool wrap = true;
        int fittedSize = 0;
        bool fittedWrap = true;
    };

    void Relabel();
    const Fit& Fitted(RenderDevice& device, glm::vec2 box) const;

    Strings::Listener m_language;
    std::string m_fitAs;
    mutable Fit m_fit;
};

} // namespace sudsy
