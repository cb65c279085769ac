#include "platform/ui/selectable.h"

#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace sudsy {
namespace {

Color Multiply(const Color& a, const Color& b, float factor) {
    return {a.r * b.r * factor, a.g * b.g * factor, a.b * b.b * factor, a.a * b.a * factor};
}

} // namespace

void Selectable::describe(TypeInfo<Selectable>& t) {
    t.field("interactable", &Selectable::interactable, true)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .field("colorMultiplier", &Selectable::colorMultiplier, 1.0f)
        .method("Select", &Selectable::Select);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(GetGameObject()).interactable;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelectedGameObject(&GetGameObject());
    }
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetGameObject().GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

void Selectable::Update() {
    ApplyTint();
}

bool Selectable::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp;
}

void Selectable::OnPointer(PointerEventType type, PointerEventData&) {
    if (type == PointerEventType::PointerDown && IsInteractable()) {
        m_pressed = true;
        Select();
    } else if (type == PointerEventType::PointerUp) {
        m_pressed = false;
    }
    ApplyTint();
}

Selectable::TintState Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return TintState::Disabled;
    }
    return m_pressed ? TintState::Pressed : TintState::Normal;
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) {
        return;
    }
    if (!m_hasBase || m_tinted.get() != graphic || graphic->color != m_written) {
        m_baseColor = graphic->color;
        m_tinted = graphic;
        m_hasBase = true;
    }
    const TintState state = IsActiveAndEnabled() ? CurrentState() : TintState::Normal;
    const Color& tint = state == TintState::Disabled  ? disabledColor
                        : state == TintState::Pressed ? pressedColor
                                                      : normalColor;
    const bool plain = tint == Color::White() && colorMultiplier == 1.0f;
    graphic->color = plain ? m_baseColor : Multiply(m_baseColor, tint, colorMultiplier);
    m_written = graphic->color;
}

} // namespace sudsy
