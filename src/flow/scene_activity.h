#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// The sequencer of a level scene. Steps: only the current step object takes touches, the arrow sits on it,
// GotoNextstep moves on and the last step finishes the level. Activities: GotoActivity fires the configured
// events in turn; the chaining operations (MoveObjWithFun, ShowObjWithFun, ...) call GotoActivity again when
// their tween completes, so fly-ins, pop-ups and hides run one after another.
//
// Finishing in a final level records progress in "levelFin" and "level". The start-up pop-up and background
// follow the stored grade. Configured arrays (popups, bgSprs, activities, Doors) are indexed without
// cross-checks: a short one stops the running operation.
class SceneActivity : public Component {
public:
    static void describe(TypeInfo<SceneActivity>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const SceneActivity& c, ConfigCheck& check);

    std::vector<Ref<GameObject>> objs;
    Ref<GameObject> arrow;
    Ref<GameObject> hand;
    std::vector<Ref<GameObject>> popups;
    Ref<GameObject> nextBtn;
    Ref<GameObject> winParticle;
    bool isFinalLevel = false;
    Ref<GameObject> bg;
    std::vector<std::shared_ptr<Sprite>> bgSprs;
    Ref<GameObject> startPos;
    // Seconds of the fly-ins and fly-outs.
    float moveTime = 1.0f;
    std::vector<Event> activities;
    // Two UI images whose fill amounts run like door leaves.
    std::vector<Ref<GameObject>> Doors;
    Ref<GameObject> dragEndObj;
    // A drop lands when the dragged object is closer than this (world units, 2D) to dragEndObj.
    float hitValue = 1.0f;
    // The object a dragged object hangs under while dragged (so it draws above the rest).
    Ref<GameObject> dragParent;

    // State, readable for inspection.
    int stepCount = 0;
    int activityCount = 0;
    Ref<GameObject> curObj;
    int childIndex = 0;
    Ref<GameObject> tempParent;

    void Start() override;

    void EnableObj();
    void GotoNextstep();
    void LevelFinished1();
    void ShowPopup();
    // Fires activities[activityCount] and moves on to the next.
    void GotoActivity();

    void MoveObj(GameObject* obj);
    void MoveObjWithFun(GameObject* obj);
    void MoveToObj(GameObject* obj);
    void MoveToObjWithFun(GameObject* obj);
    void ShowObj(GameObject* obj);
    void ShowObjWithFun(GameObject* obj);
    void HideObj(GameObject* obj);
    void HideObjWithFun(GameObject* obj);

    void PlayParticleSound(int n);
    void StopSounds();
    // One-shot sound, both door leaves run their fill from 1 to 0 in 1 s, then "HomeTitle".
    void opendoor();
    // Fill of Doors[0] and Doors[1] (door leaf value updates).
    void FillUpdate(float v);
    void FillUpdate1(float v);
    void LoadHome();
    void LoadScene(const std::string& str);

    void BeginDrag(GameObject* obj);
    void onDrag();
    // A drop closer than hitValue to dragEndObj plays the drop sound and puts the object away; with a
    // dragParent the object then goes back under its parent, to where the drag began, unrotated.
    void EndDrag();

private:
    void Show(GameObject* obj, bool chain);
    void Hide(GameObject* obj, bool chain);

    // Local scale x of the objects HideObj shrank, so a later ShowObj grows them back to it.
    struct HiddenScale {
        Ref<GameObject> object;
        float scale = 1.0f;
    };
    std::vector<HiddenScale> m_hiddenScales;
    glm::vec3 m_dragStartPosition{0.0f};
};

} // namespace sudsy
