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

// A mouth overlay (a UI image) that talks while a dialogue line is typed: StartAnim loops rest, half open, open,
// half open, rest (0.1, 0.1, 0.2, 0.1, 0.05 s) until StopAnimation leaves the rest pose showing. Both do nothing
// unless isScriptControl is set. At start it takes set 0 and the position and scale of marker 0.
class LipControl : public Component {
public:
    static void describe(TypeInfo<LipControl>& t);

    bool isScriptControl = false;
    int myId = 0;
    // Placement markers, one per set; may be empty.
    std::vector<Ref<GameObject>> myPos;
    // [0] the rest pose, [1] and [2] successive opening frames.
    std::vector<std::shared_ptr<Sprite>> sprs0;
    std::vector<std::shared_ptr<Sprite>> sprs1;
    std::vector<std::shared_ptr<Sprite>> sprs2;
    std::vector<std::shared_ptr<Sprite>> sprs3;
    std::vector<std::shared_ptr<Sprite>> sprs4;

    void Start() override;

    void StartAnim();
    void StopAnimation();
    void InitLipSetup();
    // Selects set n (0..4; any other value keeps the current set).
    void SetSprite(int n);
    void SetPosition(int n);

private:
    void ShowFrame(int frame);
    Routine Talking();

    Ref<Image> m_image;
    int m_set = 0;
};

} // namespace sudsy
