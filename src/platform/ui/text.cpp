#include "platform/ui/text.h"

#include "platform/reflect/type_registry.h"
#include "platform/render/render_device.h"
#include "platform/render/render_service.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {
namespace {

TextStyle StyleOf(const Text& text) {
    static constexpr HAlign kHorizontal[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    static constexpr VAlign kVertical[] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
    int anchor = static_cast<int>(text.alignment);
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

} // namespace

void Text::describe(TypeInfo<Text>& t) {
    t.field("text", &Text::text)
        .doc("what the label shows")
        .field("font", &Text::font)
        .doc("a font file (an asset path); empty is the game font")
        .field("fontSize", &Text::fontSize, 32)
        .doc("in canvas pixels")
        .field("alignment", &Text::alignment, TextAnchor::UpperLeft)
        .doc("where the text sits in the rectangle (0 upper left .. 8 lower right)")
        .field("wrap", &Text::wrap, true)
        .doc("lines break at words to fit the width")
        .about("A UI label: `text` laid out in the object's rectangle at `fontSize` canvas pixels, tinted by the "
               "colour. Lines break at words to fit the width with `wrap` (else only at newlines); text that does not "
               "fit overflows. Andika is the font unless `font` names another font file (an asset path).");
}

glm::vec2 Text::PreferredSize() const {
    RenderService* service = RenderService::Current();
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (service == nullptr || text.empty()) {
        return glm::vec2(0.0f);
    }
    const float wrapWidth = wrap && rect != nullptr ? rect->Size().x : 0.0f;
    return glm::vec2(service->Device().MeasureText(text, StyleOf(*this), wrapWidth));
}

void Text::Draw(const UiDrawContext& context) const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr || text.empty()) {
        return;
    }
    TextStyle style = StyleOf(*this);
    style.color = DrawColor(context.groupAlpha);
    context.device.DrawText(text, style, rect->Size(), context.view.DeviceQuad(rect->WorldCorners()));
}

} // namespace sudsy
