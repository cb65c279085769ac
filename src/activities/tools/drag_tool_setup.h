#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "activities/tools/tool_station.h"
#include "platform/tween/tween_service.h"

namespace sudsy {

class ParticleSystem;
class Sprite;

// A set of tools in this component's object, each dragged to its own target: while a tool is dragged its target
// shows as a half-transparent preview; dropped there, the tool goes away, the target stays fully visible with the
// reveal sound and effect, and gridObjs[i] (the tool's place) goes. The station completes at the last target.
// The per-tool arrays are indexed by the tool's name, which the component sets to its index when it starts;
// dragHitObjs, dragSprs, animators and gridObjs may be empty. The targets need a canvas group.
class DragToolSetup : public ToolStation {
public:
    static void describe(TypeInfo<DragToolSetup>& t);

    bool defaultStart = false;
    bool ispopUp = false;
    Ref<GameObject> panel;
    // [0] off screen, [1] on screen.
    std::vector<Ref<GameObject>> movePoses;
    std::vector<Ref<GameObject>> dragObjs;
    std::vector<Ref<GameObject>> dragHitObjs;
    std::vector<Ref<GameObject>> endObjs;
    std::vector<std::shared_ptr<Sprite>> dragSprs;
    std::vector<Ref<GameObject>> animators;
    std::vector<Ref<GameObject>> gridObjs;
    Ref<ParticleSystem> rewP;

    // State: the tool being dragged (-1 when none) and the filled targets.
    int curId = -1;
    int count = 0;

    void Start() override;
    void ShowTool() override;

    void BeginDrag(GameObject* obj);
    void onDrag();
    void EndDrag();

private:
    GameObject* Mover();
    template <class T> static T* Optional(std::vector<T>& list, int index);

    Ref<GameObject> curObj;
    Ref<GameObject> curHitObj;
    std::shared_ptr<Sprite> mySpr;
    // Where each tool returns to: the place it was picked up from (a glide home does not move it).
    std::vector<glm::vec3> m_homes;
};

} // namespace sudsy
