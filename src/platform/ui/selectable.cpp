/*
 * Tracks the pressed state of a widget and writes the matching tint into its graphic. Pointer
 * events and enabling or disabling end in ApplyTint, and Update repeats it so that changes to
 * flags, canvas groups or colours made elsewhere show as well. ApplyTint remembers the untinted
 * colour and the colour it last wrote, which lets it tell its own tint from a colour set outside.
 */
#include "platform/ui/selectable.h"

#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace sudsy {
namespace {

// The factor scales alpha too, so 0.5 also halves the opacity.
Color Multiply(const Color& a, const Color& b, float factor) {
    return {a.r * b.r * factor, a.g * b.g * factor, a.b * b.b * factor, a.a * b.a * factor};
}

} // namespace

void Selectable::describe(TypeInfo<Selectable>& t) {
    t.field("interactable", &Selectable::interactable, true)
        .doc("takes touches")
        .field("targetGraphic", &Selectable::targetGraphic)
        .doc("the graphic tinted by state (the object's own when unset)")
        .field("normalColor", &Selectable::normalColor)
        .doc("the tint at rest")
        .field("pressedColor", &Selectable::pressedColor)
        .doc("the tint while pressed")
        .field("disabledColor", &Selectable::disabledColor)
        .doc("the tint when not interactable")
        .field("colorMultiplier", &Selectable::colorMultiplier, 1.0f)
        .doc("multiplies the tint")
        .method("Select", &Selectable::Select)
        .doc("Makes it the event system's selected object.")
        .about("Base of the UI widgets: whether it takes the pointer, and a colour tint of its target graphic by "
               "state.  Interactable = its own `interactable` flag and the interactable flags of its canvas groups. "
               "The tint multiplies the target graphic's colour: `normalColor`, `pressedColor` while the pointer holds "
               "it, `disabledColor` while it is not interactable (times `colorMultiplier`); it changes at once. The "
               "graphic keeps the colour the game gives it: a colour set from outside becomes the new base of the "
               "tint. Without a configured `targetGraphic` the object's own graphic is tinted. A pressed interactable "
               "Selectable becomes the event system's selected object.");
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
    // Dropping the press keeps a widget disabled while held from coming back pressed.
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
        // A release counts even when the widget is no longer interactable; otherwise the press
        // would outlive the pointer.
        m_pressed = false;
    }
    ApplyTint();
}

// Disabled wins over pressed, but the press is kept: a held widget that becomes interactable again
// before the release shows as pressed.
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
    // Takes a new base only if the graphic is another one or its colour is not the one written
    // last. A base of 1.0 pressed at 0.78 stays 1.0 on the next call; without the test it would
    // darken to 0.61, then further each frame.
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
    // Must follow the write above, or the next call would take this tint for an outside colour.
    m_written = graphic->color;
}

} // namespace sudsy
