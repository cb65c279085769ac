#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/ui/graphic.h"

namespace sudsy {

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
// break at words to fit the width with `wrap` (else only at newlines); text that does not fit overflows.
// Andika is the font unless `font` names another font file (an asset path).
class Text : public Graphic {
public:
    std::string text;
    std::string font;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    static void describe(TypeInfo<Text>& t);

    // Size of the laid-out text in canvas pixels, {0, 0} without a render service.
    glm::vec2 PreferredSize() const;
    void Draw(const UiDrawContext& context) const override;
};

} // namespace sudsy
