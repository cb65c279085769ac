#pragma once

#include <memory>
#include <vector>

#include "activities/tools/single_tool_station.h"

namespace sudsy {

class Sprite;

// One tool (this component's object), one target: dropped on endHit (animObjs[0] when unset), the tool goes away
// and the action objects (the tool at work, often with an Animator) show for fadeTime seconds with the particle
// sound soundIndex; then they go, and the tool hides, slides out, or comes back showing finalSpr before OnComplete.
// It starts by itself when the component starts.
class DragToolControlWAnim : public SingleToolStation {
public:
    static void describe(TypeInfo<DragToolControlWAnim>& t);

    Ref<GameObject> endHit;
    // Seconds the action lasts; 0 also selects the drop sound.
    float fadeTime = 0.0f;
    std::shared_ptr<Sprite> finalSpr;
    std::vector<Ref<GameObject>> animObjs;

    void Start() override;
    void ShowTool() override;

    void EndDrag();
    // Scheduled fadeTime after a success: the action ends.
    void StopAnimation();

protected:
    template <class T> static void DescribeAction(TypeInfo<T>& t);

    // Whether the station starts when the component starts (and pops its tool up when there is no startPos).
    virtual bool StartsByItself() const { return true; }
    // Hides what must not show before the action (the action objects).
    virtual void HideResults();
    // What a successful drop sets going, before StopAnimation is scheduled.
    virtual void Act();
    // The sound of the action when there are action objects.
    virtual void ActionSound();
};

template <class T> void DragToolControlWAnim::DescribeAction(TypeInfo<T>& t) {
    DescribeSingle(t);
    t.field("endHit", &T::endHit)
        .field("fadeTime", &T::fadeTime)
        .field("finalSpr", &T::finalSpr)
        .field("animObjs", &T::animObjs)
        .method("EndDrag", &T::EndDrag)
        .method("StopAnimation", &T::StopAnimation);
}

} // namespace sudsy
