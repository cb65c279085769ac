/*
 * Paints an ad from plain rectangles and text, as a strip or as a full-screen card, and turns a
 * click on the card's close control into a call to onClose. Drawing and hit testing both take that
 * control's rectangle from AdsService, so what is seen and what reacts agree as long as both use
 * the same screen size. The banner flag picks the layout and also rules out closing.
 */
#include "platform/ads/ad_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ads_service.h"
#include "platform/render/render_device.h"
#include "platform/render/render_service.h"
#include "platform/time/time.h"

namespace sudsy {
namespace {

constexpr Color kBackdrop{0.10f, 0.12f, 0.20f, 1.0f};
constexpr Color kCard{0.98f, 0.95f, 0.86f, 1.0f};
constexpr Color kCardText{0.20f, 0.22f, 0.32f, 1.0f};
constexpr Color kClose{0.95f, 0.36f, 0.36f, 1.0f};
constexpr Color kBanner{1.0f, 0.83f, 0.30f, 1.0f};

void FillRect(RenderDevice& device, const RectF& rect, const Color& color) {
    device.DrawQuad(nullptr, {}, Quad::FromRect(rect), color);
}

void Label(RenderDevice& device, const std::string& text, const RectF& rect, float size, const Color& color) {
    if (text.empty()) {
        return;
    }
    TextStyle style;
    style.size = size;
    style.color = color;
    device.DrawText(text, style, rect);
}

} // namespace

void AdView::Draw(const UiDrawContext& context) const {
    if (banner) {
        DrawBanner(context.device);
    } else {
        DrawFullScreen(context.device);
    }
}

void AdView::DrawFullScreen(RenderDevice& device) const {
    const glm::vec2 screen = device.Size();
    FillRect(device, {0.0f, 0.0f, screen.x, screen.y}, kBackdrop);
    // A fifth of the screen stays free on each side: at 1000 by 500 the card starts at 200, 100
    // and measures 600 by 300.
    const RectF card{screen.x * 0.2f, screen.y * 0.2f, screen.x * 0.6f, screen.y * 0.6f};
    FillRect(device, card, kCard);
    // Text scales with the screen height. At 1000 the unit is 50, which makes the title 110, the
    // caption 50 and the countdown 40.
    const float unit = screen.y / 20.0f;
    Label(device, title, {card.x, card.y + card.h * 0.12f, card.w, card.h * 0.3f}, unit * 2.2f, kCardText);
    Label(device, caption, {card.x + card.w * 0.05f, card.y + card.h * 0.45f, card.w * 0.9f, card.h * 0.25f}, unit,
          kCardText);
    // A negative closesAt means no countdown is shown. Otherwise the remaining time is rounded up,
    // so 2.1 s reads as 3, and a moment already past reads as 0.
    if (closesAt >= 0.0) {
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, closesAt - Time::RealTimeSinceStart())));
        Label(device, "Closes in " + std::to_string(seconds) + " s",
              {card.x, card.y + card.h * 0.75f, card.w, card.h * 0.18f}, unit * 0.8f, kCardText);
    }
    const RectF close = AdsService::CloseControlRect(screen);
    FillRect(device, close, kClose);
    Label(device, "X", close, close.h * 0.7f, Color::White());
}

void AdView::DrawBanner(RenderDevice& device) const {
    const RectF strip = AdsService::BannerRect(device.Size());
    FillRect(device, strip, kBanner);
    Label(device, title, strip, strip.h * 0.5f, kCardText);
}

// Accepts each event type, for banners too; the filtering happens in OnPointer.
bool AdView::HandlesPointer(PointerEventType) const {
    return true;
}

void AdView::OnPointer(PointerEventType type, PointerEventData& data) {
    if (banner || type != PointerEventType::PointerClick || !onClose) {
        return;
    }
    const RenderService* render = RenderService::Current();
    if (render == nullptr) {
        return;
    }
    const glm::vec2 screen = render->ScreenSize();
    // Pointer positions have their origin at the bottom-left, the layout at the top-left.
    const glm::vec2 point{data.position.x, screen.y - data.position.y};
    const RectF close = AdsService::CloseControlRect(screen);
    // Points on the edges count as hits. On a screen 800 high, a pointer at y 780 has become 20
    // here, close to the top.
    if (point.x >= close.x && point.x <= close.x + close.w && point.y >= close.y && point.y <= close.y + close.h) {
        onClose();
    }
}

} // namespace sudsy
