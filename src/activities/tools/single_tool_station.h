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

    // The tool follows the finger from BeginDrag to its end of drag.
    void BeginDrag();
    void onDrag();

protected:
    template <class T> static void DescribeSingle(TypeInfo<T>& t);

    // Remembers the tool, its place and its hit point; drags wait. With `startNow`, slides in or starts.
    void Prepare(bool startNow);
    // Shows the tool (springing up from 0 to `popTo` with `pop`), accepts drags and points the hand at `target`.
    void Show(bool pop, float popTo, GameObject* target);
    // The tool let go: animator off, back under its parent, rotation `restRotation`. Closer than hitValue to
    // `target`, no further drags are taken and the tool is back at its place (to be put away): true. Otherwise
    // it gets its sprite from before the drag back and glides home: false.
    bool LetGoOnto(GameObject* target, float restRotation);
    // The done tool takes no touches; with isLastHide it goes, sliding out first with isLastMove (which then calls
    // DoInvoke): true while it slides.
    bool HideOrSlideOut();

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
        .method("BeginDrag", &T::BeginDrag)
        .method("onDrag", &T::onDrag);
}

} // namespace sudsy
