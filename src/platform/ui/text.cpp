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
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize, 32)
        .field("alignment", &Text::alignment, TextAnchor::UpperLeft)
        .field("wrap", &Text::wrap, true);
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
