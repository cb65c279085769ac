#pragma once

#include <memory>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Image;
class SpriteRenderer;

// An eyelid overlay on a character's face (a UI image, a sprite renderer, or both on its object). It blinks every
// 2 to 3 s (0.1 s per closing frame, 0.2 s shut, 0.1 + 0.05 s opening: 0.55 s a blink) while isScriptControl keeps
// it going, and holds the eyes shut from CloseEye until OpenEye while a tool touches the face.
//
// One of five sprite sets (one per character design) is in use; at start it is chosen by myId, or by the stored
// "Grade" with isEyeChange, and the overlay copies the position and scale of that set's marker in myPos.
class EyeBlinkControl : public Component {
public:
    static void describe(TypeInfo<EyeBlinkControl>& t);

    bool isScriptControl = false;
    bool isEyeChange = false;
    bool isBodyChange = false;
    // The set index when isEyeChange is false; afterwards the index in use.
    int myId = 0;
    Ref<GameObject> body;
    // One placement marker per set index; may be empty.
    std::vector<Ref<GameObject>> myPos;
    // Eyelid frames in closing order: [0] first, [1] second, [2] shut.
    std::vector<std::shared_ptr<Sprite>> sprs0;
    std::vector<std::shared_ptr<Sprite>> sprs1;
    std::vector<std::shared_ptr<Sprite>> sprs2;
    std::vector<std::shared_ptr<Sprite>> sprs3;
    std::vector<std::shared_ptr<Sprite>> sprs4;
    // Body sprite per set index; may be empty.
    std::vector<std::shared_ptr<Sprite>> bodySprs;
    // True while the eyes are held shut by CloseEye.
    bool isEyeClose = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void CloseEye();
    void OpenEye();
    void InitEyeSetup(int Id);
    // Remembers n and selects set n (0..4; any other value keeps the current set) without moving the overlay.
    void SetSprite(int n);
    void SetPosition(int n);
    void SetBodySprite(int n);

    static constexpr float kMinDelay = 2.0f;
    static constexpr float kMaxDelay = 3.0f;

private:
    void SelectSet(int n);
    void ShowFrame(int frame);
    void ShowOverlay(bool on);
    Routine Blinking(float delay);
    Routine ClosingFrames();
    Routine OpeningFrames();
    Routine Reopening();

    Ref<Image> m_image;
    Ref<SpriteRenderer> m_renderer;
    int m_set = 0;
};

} // namespace sudsy
