/*
 * Animates an eyelid overlay with a chain of coroutines that share one drawing path. The endless
 * cycle waits, plays the closing frames and then the opening frames; reopening plays just the
 * opening half and then enters the same cycle. Whatever starts a cycle stops the running
 * coroutines first, so that two cycles do not draw over each other. Frames are looked up in the
 * selected sprite set when they are drawn, so a change of set shows from the next frame on.
 */
#include "behaviours/eye_blink_control.h"

#include "behaviours/face_marker.h"
#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

// Drawn anew for each wait, so that the blinks do not fall into a fixed rhythm.
float NextDelay() {
    return Random::Range(EyeBlinkControl::kMinDelay, EyeBlinkControl::kMaxDelay);
}

} // namespace

void EyeBlinkControl::describe(TypeInfo<EyeBlinkControl>& t) {
    t.field("isScriptControl", &EyeBlinkControl::isScriptControl, false)
        .field("isEyeChange", &EyeBlinkControl::isEyeChange, false)
        .field("isBodyChange", &EyeBlinkControl::isBodyChange, false)
        .field("myId", &EyeBlinkControl::myId, 0)
        .doc("The set index when isEyeChange is false; afterwards the index in use.")
        .field("body", &EyeBlinkControl::body)
        .field("myPos", &EyeBlinkControl::myPos)
        .doc("One placement marker per set index; may be empty.")
        .field("sprs0", &EyeBlinkControl::sprs0)
        .doc("Eyelid frames in closing order: [0] first, [1] second, [2] shut.")
        .field("sprs1", &EyeBlinkControl::sprs1)
        .field("sprs2", &EyeBlinkControl::sprs2)
        .field("sprs3", &EyeBlinkControl::sprs3)
        .field("sprs4", &EyeBlinkControl::sprs4)
        .field("bodySprs", &EyeBlinkControl::bodySprs)
        .doc("Body sprite per set index; may be empty.")
        .field("isEyeClose", &EyeBlinkControl::isEyeClose, false)
        .doc("True while the eyes are held shut by CloseEye.")
        .method("CloseEye", &EyeBlinkControl::CloseEye)
        .method("OpenEye", &EyeBlinkControl::OpenEye)
        .method("InitEyeSetup", &EyeBlinkControl::InitEyeSetup)
        .method("SetSprite", &EyeBlinkControl::SetSprite)
        .doc("Remembers n and selects set n (0..4; any other value keeps the current set) without moving the overlay.")
        .method("SetPosition", &EyeBlinkControl::SetPosition)
        .method("SetBodySprite", &EyeBlinkControl::SetBodySprite)
        .about("An eyelid overlay on a character's face (a UI image, a sprite renderer, or both on its object). It "
               "blinks every 2 to 3 s (0.1 s per closing frame, 0.2 s shut, 0.1 + 0.05 s opening: 0.55 s a blink) "
               "while isScriptControl keeps it going, and holds the eyes shut from CloseEye until OpenEye while a tool "
               "touches the face.  One of five sprite sets (one per character design) is in use; at start it is chosen "
               "by myId, or by the stored \"Grade\" with isEyeChange, and the overlay copies the position and scale of "
               "that set's marker in myPos.");
}

void EyeBlinkControl::Awake() {
    // Taken before OnEnable so that a blink started there can already draw.
    m_image = GetGameObject().GetComponent<Image>();
    m_renderer = GetGameObject().GetComponent<SpriteRenderer>();
}

void EyeBlinkControl::Start() {
    // InitEyeSetup writes its argument back to myId, so with isEyeChange the stored grade replaces
    // the configured index.
    InitEyeSetup(isEyeChange ? CommonManager::Grade() : myId);
    ShowOverlay(false);
}

// Blinking waits before it draws, so the first frame appears no sooner than 2 s after enabling.
void EyeBlinkControl::OnEnable() {
    if (isScriptControl) {
        StopAllCoroutines();
        StartCoroutine(Blinking(NextDelay()));
    }
}

// A blink may be cut off halfway; hiding the overlay keeps a half-shut lid from staying on the
// face. With isScriptControl off the overlay is left as it is.
void EyeBlinkControl::OnDisable() {
    if (isScriptControl) {
        ShowOverlay(false);
        StopAllCoroutines();
    }
}

// The coroutines stop first, since a pending opening frame would lift the lid again. No timer
// follows the shut frame, so it stays until something else changes the overlay.
void EyeBlinkControl::CloseEye() {
    StopAllCoroutines();
    ShowFrame(2);
    isEyeClose = true;
}

void EyeBlinkControl::OpenEye() {
    isEyeClose = false;
    // Only CloseEye stops the cycle otherwise; a second OpenEye must not start a second cycle beside the first.
    StopAllCoroutines();
    StartCoroutine(Reopening());
}

// An Id outside 0..4 leaves the sprite set alone, but the marker and body lists are still indexed
// with it. A marker list that is not empty and too short for Id stops the setup before the body
// sprite is reached.
void EyeBlinkControl::InitEyeSetup(int Id) {
    myId = Id;
    SelectSet(Id);
    SetPosition(Id);
    if (isBodyChange) {
        SetBodySprite(Id);
    }
}

void EyeBlinkControl::SetSprite(int n) {
    myId = n;
    SelectSet(n);
}

void EyeBlinkControl::SetPosition(int n) {
    PlaceOnMarker(GetGameObject(), myPos, n, "EyeBlinkControl.myPos");
}

void EyeBlinkControl::SetBodySprite(int n) {
    // An empty list means there is no body sprite to change; it has to be caught before ConfigAt,
    // for which no index would fit.
    if (bodySprs.empty()) {
        return;
    }
    ExtensionMethods::SetSprite(body.get(), ConfigAt(bodySprs, n, "EyeBlinkControl.bodySprs", "character"), 100.0f,
                                true);
}

// The range check keeps m_set a valid index into the five-entry table of ShowFrame, which is read
// without a bounds check. After set 3, a call with 5 leaves set 3 in use.
void EyeBlinkControl::SelectSet(int n) {
    if (n >= 0 && n <= 4) {
        m_set = n;
    }
}

// The table holds pointers, so no sprite list is copied. The set in use needs three sprites: with
// two, at() throws when frame 2 is asked for.
void EyeBlinkControl::ShowFrame(int frame) {
    const std::vector<std::shared_ptr<Sprite>>* sets[] = {&sprs0, &sprs1, &sprs2, &sprs3, &sprs4};
    const std::shared_ptr<Sprite>& sprite = sets[m_set]->at(static_cast<std::size_t>(frame));
    if (m_image) {
        ExtensionMethods::SetSprite(&GetGameObject(), sprite, 100.0f, true);
    }
    if (SpriteRenderer* renderer = m_renderer.get()) {
        renderer->sprite = sprite;
    }
    // The previous blink ended with the overlay hidden, so drawing a frame has to switch it on
    // again.
    ShowOverlay(true);
}

// Switches the drawing components and not the object, so that this component stays enabled and its
// coroutines go on.
void EyeBlinkControl::ShowOverlay(bool on) {
    if (Image* image = m_image.get()) {
        image->SetEnabled(on);
    }
    if (SpriteRenderer* renderer = m_renderer.get()) {
        renderer->SetEnabled(on);
    }
}

// Never returns by itself; stopping the coroutines ends it. The parameter serves the first wait
// and is then redrawn after each blink, so blinks start 2.55 to 3.55 s apart (a wait of 2 to 3 s
// plus 0.55 s of frames).
Routine EyeBlinkControl::Blinking(float delay) {
    for (;;) {
        co_await WaitForSeconds{delay};
        co_await ClosingFrames();
        co_await OpeningFrames();
        delay = NextDelay();
    }
}

// The 0.2 s with the lid shut belong to this half, so OpeningFrames can begin straight away with
// the half-open frame.
Routine EyeBlinkControl::ClosingFrames() {
    ShowFrame(0);
    co_await WaitForSeconds{0.1f};
    ShowFrame(1);
    co_await WaitForSeconds{0.1f};
    ShowFrame(2);
    co_await WaitForSeconds{0.2f};
}

// Runs the closing frames backwards from the one before shut, then hides the overlay, because open
// eyes are shown by having no lid drawn.
Routine EyeBlinkControl::OpeningFrames() {
    ShowFrame(1);
    co_await WaitForSeconds{0.1f};
    ShowFrame(0);
    co_await WaitForSeconds{0.05f};
    ShowOverlay(false);
}

Routine EyeBlinkControl::Reopening() {
    co_await OpeningFrames();
    // A fresh delay puts the next blink 2 to 3 s after the eyes have opened. Blinking does not
    // return, so a step added below this line would not run.
    co_await Blinking(NextDelay());
}

} // namespace sudsy
