/*
 * Gives drawn UI components their shared parts: a rectangle, a canvas lookup, hit tests, a tint
 * and an alpha fade. CrossFadeAlpha records a fade and Update moves the canvas renderer's alpha
 * along it frame by frame. DrawColor multiplies that alpha into a copy of the colour, so a fade
 * leaves `color` as it was set. Draw does nothing here and is there to be overridden.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

void Graphic::describe(TypeInfo<Graphic>& t) {
    t.field("color", &Graphic::color)
        .doc("the tint, [r, g, b, a]")
        .field("raycastTarget", &Graphic::raycastTarget, true)
        .doc("False: the pointer goes through it.")
        .field("fingerSized", &Graphic::fingerSized, true)
        .doc("True: a target drawn smaller than 48 dp is also found within 48 dp of its middle.")
        .about("Base of the drawn UI components (Image, Text): a colour, whether the pointer can hit it, the canvas "
               "renderer's alpha, and the object's RectTransform (added when missing). Drawn alpha = colour alpha * "
               "canvas renderer alpha * group alpha.");
}

void Graphic::Awake() {
    GetRectTransform();
}

void Graphic::Update() {
    if (!m_fading) {
        return;
    }
    m_fadeElapsed += m_fadeRealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // The duration is above zero whenever m_fading is set, so the division holds. Fading from 1 to
    // 0 in 0.5 seconds, 0.2 seconds in gives t = 0.4 and alpha 0.6.
    const float t = std::min(1.0f, m_fadeElapsed / m_fadeDuration);
    m_canvasRenderer.SetAlpha(m_fadeFrom + (m_fadeTo - m_fadeFrom) * t);
    m_fading = t < 1.0f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Written as a negation so that a NaN duration also sets the alpha at once.
    if (!(duration > 0.0f)) {
        m_fading = false;
        m_canvasRenderer.SetAlpha(alpha);
        return;
    }
    m_fadeFrom = m_canvasRenderer.GetAlpha();
    m_fadeTo = alpha;
    m_fadeDuration = duration;
    m_fadeElapsed = 0.0f;
    m_fadeRealTime = ignoreTimeScale;
    m_fading = true;
}

RectTransform& Graphic::GetRectTransform() {
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
        return *rect;
    }
    // An inert object gets no component added. All such graphics share this one instance, which is
    // never freed, so the returned reference stays valid.
    if (GetGameObject().IsInert()) {
        static RectTransform* inert = new RectTransform();
        return *inert;
    }
    return *GetGameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::RootOf(GetGameObject());
}

bool Graphic::ContainsScreenPoint(glm::vec2 screen) const {
    // Looks the rectangle up without adding one, unlike GetRectTransform; a graphic that has none
    // is simply not hit.
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return rect != nullptr && rect->ContainsScreenPoint(screen);
}

bool Graphic::ContainsScreenPoint(glm::vec2 screen, const CameraView& view) const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return rect != nullptr && rect->ContainsScreenPoint(screen, view);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color drawn = color;
    drawn.a *= m_canvasRenderer.GetAlpha() * groupAlpha;
    return drawn;
}

void Graphic::Draw(const UiDrawContext&) const {}

} // namespace sudsy
