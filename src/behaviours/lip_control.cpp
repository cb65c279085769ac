/*
 * Animates a mouth overlay with one looping coroutine that is started and stopped from outside.
 * Start-up fetches the image and picks the sprite set and marker, but draws no frame. The loop and
 * the stop call share one drawing path, which reads the selected set at each frame, so a change of
 * set shows from the next frame on.
 */
#include "behaviours/lip_control.h"

#include "behaviours/face_marker.h"
#include "core/extension_methods.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace sudsy {

void LipControl::describe(TypeInfo<LipControl>& t) {
    t.field("isScriptControl", &LipControl::isScriptControl, false)
        .field("myId", &LipControl::myId, 0)
        .field("myPos", &LipControl::myPos)
        .doc("Placement markers, one per set; may be empty.")
        .field("sprs0", &LipControl::sprs0)
        .doc("[0] the rest pose, [1] and [2] successive opening frames.")
        .field("sprs1", &LipControl::sprs1)
        .field("sprs2", &LipControl::sprs2)
        .field("sprs3", &LipControl::sprs3)
        .field("sprs4", &LipControl::sprs4)
        .method("StartAnim", &LipControl::StartAnim)
        .method("StopAnimation", &LipControl::StopAnimation)
        .method("InitLipSetup", &LipControl::InitLipSetup)
        .method("SetSprite", &LipControl::SetSprite)
        .doc("Selects set n (0..4; any other value keeps the current set).")
        .method("SetPosition", &LipControl::SetPosition)
        .about("A mouth overlay (a UI image) that talks while a dialogue line is typed: StartAnim loops rest, half "
               "open, open, half open, rest (0.1, 0.1, 0.2, 0.1, 0.05 s) until StopAnimation leaves the rest pose "
               "showing. Both do nothing unless isScriptControl is set. At start it takes set 0 and the position and "
               "scale of marker 0.");
}

void LipControl::Start() {
    m_image = GetGameObject().GetComponent<Image>();
    InitLipSetup();
}

void LipControl::StartAnim() {
    if (!isScriptControl) {
        return;
    }
    // A second StartAnim during a line restarts the loop; without this, two loops would draw
    // different frames over each other.
    StopAllCoroutines();
    StartCoroutine(Talking());
}

void LipControl::StopAnimation() {
    if (!isScriptControl) {
        return;
    }
    // The loop can be stopped on an open frame, so the rest pose is drawn here and not left to the
    // loop.
    ShowFrame(0);
    StopAllCoroutines();
}

void LipControl::InitLipSetup() {
    SetSprite(0);
    SetPosition(0);
}

void LipControl::SetSprite(int n) {
    // ShowFrame indexes its five-entry table with m_set unchecked, so a value outside 0..4 must
    // not get through: -1 or 5 keeps the set in use.
    if (n >= 0 && n <= 4) {
        m_set = n;
    }
}

// Moves and scales the overlay only; the sprite set stays as it is, so a change of character needs
// SetSprite as well.
void LipControl::SetPosition(int n) {
    PlaceOnMarker(GetGameObject(), myPos, n, "LipControl.myPos");
}

// The set in use needs three sprites, since at() throws for a frame it does not hold.
void LipControl::ShowFrame(int frame) {
    const std::vector<std::shared_ptr<Sprite>>* sets[] = {&sprs0, &sprs1, &sprs2, &sprs3, &sprs4};
    ExtensionMethods::SetSprite(&GetGameObject(), sets[m_set]->at(static_cast<std::size_t>(frame)), 100.0f, true);
}

// One pass takes 0.55 s plus the frame waited at its top. Passes both begin and end on the rest
// pose, so the mouth stays closed for about 0.15 s (0.05 + 0.1) between two openings.
Routine LipControl::Talking() {
    for (;;) {
        co_await WaitForNextFrame{};
        // Repeated in each pass, so an overlay that was switched off shows again at the next pass
        // at the latest.
        if (Image* image = m_image.get()) {
            image->SetEnabled(true);
        }
        ShowFrame(0);
        co_await WaitForSeconds{0.1f};
        ShowFrame(1);
        co_await WaitForSeconds{0.1f};
        ShowFrame(2);
        co_await WaitForSeconds{0.2f};
        ShowFrame(1);
        co_await WaitForSeconds{0.1f};
        ShowFrame(0);
        co_await WaitForSeconds{0.05f};
    }
}

} // namespace sudsy
