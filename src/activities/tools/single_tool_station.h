#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "activities/tools/tool_station.h"

namespace sudsy {

class Sprite;

// A station whose tool is this component's own object: it remembers where the tool stands, slides it in from
// startPos (isFirstMove) or starts at once, shows dragSpr and runs the animator while the tool is held, and sends
// a missed tool home.
class SingleToolStation : public ToolStation {
public:
    // The hit point; the tool itself when unset.
    Ref<GameObject> toolHit;
    // Animated only while the tool is dragged.
    Ref<GameObject> animator;
    // Where the slide-in starts and the slide-out ends.
    Ref<GameObject> startPos;
    std::shared_ptr<Sprite> dragSpr;

    void onDrag();

protected:
    template <class T> static void DescribeSingle(TypeInfo<T>& t);

    // Remembers the tool, its place and its hit point; drags wait. With `startNow`, slides in or starts.
    void Prepare(bool startNow);
    // Picks the tool up; false while drags are not accepted.
    bool PickUp();
    // The tool let go: animator off, back under its parent, rotation `restRotation`; returns the hit point.
    GameObject& LetGo(float restRotation);
    // A drop on target: no further drags, the tool back at its place (it is put away next).
    void Landed();
    // A drop elsewhere: the sprite from before the drag, and a glide home.
    void Missed();

    Ref<GameObject> curObj;
    Ref<GameObject> curHitObj;
    glm::vec3 Pos{0.0f};
    std::shared_ptr<Sprite> mySpr;
};

template <class T> void SingleToolStation::DescribeSingle(TypeInfo<T>& t) {
    DescribeStation(t);
    t.field("toolHit", &T::toolHit)
        .field("animator", &T::animator)
        .field("startPos", &T::startPos)
        .field("dragSpr", &T::dragSpr)
        .method("onDrag", &T::onDrag);
}

} // namespace sudsy
