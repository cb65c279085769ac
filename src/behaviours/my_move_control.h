#pragma once

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// A step finished by a move: the object travels from startPos to endPos in `time` seconds (linear), then
// OnComplete fires.
class MyMoveControl : public Component {
public:
    static void describe(TypeInfo<MyMoveControl>& t);

    Ref<GameObject> nextBtn;
    Ref<GameObject> moreBtn;
    Ref<GameObject> doneBtn;
    Ref<GameObject> hAd;
    Ref<GameObject> startPos;
    Ref<GameObject> endPos;
    bool defaultStart = false;
    int myId = 0;
    float time = 1.0f;
    Event OnComplete;

    void Start() override;

    void StartMove();
    // The move's completion, called by this name: fires OnComplete.
    void Invoke();
    using Component::Invoke;
    void LevelFinished1();
};

} // namespace sudsy
