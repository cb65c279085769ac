#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class EyeBlinkControl;
class ParticleSystem;

// A cleaning or painting tool (this component's object) that moves only inside the rectangle leftL..rightL,
// downL..upL. It runs up to four activities on the same tool, one after the other: each fades a group of pieces
// out or in until the bar reaches 98 %, then invokes activities[activityCount] and waits for scene data to show
// the tool again (ShowTool) for the next one. Activity 0 fades `dust` out (its `dust1` companions in), 1 fades
// dustGroup in, 2 fades dustGroup1 out, 3 fades dustGroup in and dustGroup2 out.
class DragLimitControl : public Component {
public:
    static void describe(TypeInfo<DragLimitControl>& t);

    static constexpr float kDone = 0.98f;
    // How far inside an edge a finger beyond it leaves the tool.
    static constexpr float kEdgeInset = 0.1f;

    Ref<GameObject> hand;
    Ref<GameObject> loader;
    Ref<GameObject> bar;
    Ref<GameObject> toolHit;
    Ref<GameObject> myPart;
    Ref<ParticleSystem> cleanParticle;
    bool defaultStart = false;
    bool isResetPosition = false;
    bool isPlusMode = false;
    bool isParticleOnType = false;
    int soundIndex = 0;
    int particleEmitRate = 0;
    int activityCount = 0;
    float rightL = 0.0f;
    float leftL = 0.0f;
    float upL = 0.0f;
    float downL = 0.0f;
    float fadeValue = 0.0f;
    float hitValue = 0.0f;
    std::vector<Ref<GameObject>> dust;
    std::vector<Ref<GameObject>> dust1;
    std::vector<Ref<GameObject>> enableObjs;
    std::vector<Ref<GameObject>> dustGroup;
    std::vector<Ref<GameObject>> dustGroup1;
    std::vector<Ref<GameObject>> dustGroup2;
    std::vector<Ref<EyeBlinkControl>> eyes;
    std::vector<Event> activities;

    // The tool may be used (between ShowTool and the end of the activity).
    bool isCleanStart = false;
    // The progress of the running activity, 0 to 1.
    float scaleVal = 0.0f;

    void Start() override;

    void StartTool();
    void ShowTool();
    void BeginDragObj(GameObject* obj);
    void DragObj();
    void EndDragObj();

private:
    bool Inside(glm::vec3 at) const;
    glm::vec3 PullInside(glm::vec3 at) const;
    void Rub();
    void CompletionCheck();
    void SetEyes(bool closed);

    Ref<GameObject> curObj;
    Ref<GameObject> curHitObj;
    Ref<GameObject> endObj;
    glm::vec3 startPos{0.0f};
};

} // namespace sudsy
