#pragma once

#include <memory>
#include <vector>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// A step finished by clicking an object: every accepted click shows the next sprite of sprs on it with the drop
// sound; the click that shows the last one hides the arrow, stops accepting clicks, makes the object untouchable
// and fires OnComplete.
class MyClickControl : public Component {
public:
    static void describe(TypeInfo<MyClickControl>& t);

    Ref<GameObject> arrow;
    Ref<GameObject> hand;
    Ref<GameObject> nextBtn;
    Ref<GameObject> doneBtn;
    Ref<GameObject> moreBtn;
    Ref<GameObject> hAd;
    bool defaultStart = false;
    // Whether clicks are accepted (StartClick sets it).
    bool isClickable = false;
    // One per click.
    std::vector<std::shared_ptr<Sprite>> sprs;
    Event OnComplete;

    // State: clicks accepted so far.
    int count = 0;

    void Start() override;

    void StartClick();
    void MyClick();
    void LevelFinished1();
};

} // namespace sudsy
