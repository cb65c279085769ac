#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace sudsy {

class ParticleSystem;
class SettingsManager;

// One cleaning step with several tools, handed out in `cleaningOrder` (one digit per step, each a tool id; the
// tool objects are named by their ids). Each tool's reach, fade step and trimmings sit in arrays by tool id; the
// tool id picks the group of dirt pieces it works on. A shampoo bottle (dropped near shamppastParent) and a
// finger-rub area can be steps of the order. When the order is used up, the tool panel shrinks and OnComplete
// fires. Arrays indexed by tool id or step that are too short stop the running step with a line naming them.
class CleanControl : public Component {
public:
    static void describe(TypeInfo<CleanControl>& t);

    Ref<GameObject> hand;
    Ref<GameObject> loader;
    Ref<GameObject> bar;
    Ref<GameObject> runObj;
    Ref<GameObject> panel;
    Ref<GameObject> nextBtn;
    Ref<GameObject> moreBtn;
    Ref<GameObject> hAd;
    Ref<GameObject> shamppastParent;
    Ref<GameObject> animShamp;
    Ref<ParticleSystem> rewP;
    std::string cleaningOrder;
    int cleanId = 0;
    bool isIconClean = false;
    bool isPopupAvailable = false;
    bool isDefaultStart = false;
    bool isLastHide = false;
    std::vector<int> soundIds;
    std::vector<float> fadeValues;
    std::vector<float> hitValues;
    std::vector<bool> isParticleOnTypes;
    std::vector<Ref<GameObject>> dustMinus;
    std::vector<Ref<GameObject>> dustMinus1;
    std::vector<Ref<GameObject>> dustMinus2;
    std::vector<Ref<GameObject>> dustPlus;
    std::vector<Ref<GameObject>> shampMinus;
    std::vector<Ref<GameObject>> cleanObjs;
    std::vector<Ref<GameObject>> cleanObjHit;
    std::vector<Ref<GameObject>> cleanObjAnimators;
    std::vector<Ref<GameObject>> cleanIconBtn;
    std::vector<Ref<GameObject>> popups;
    std::vector<Ref<ParticleSystem>> cleanParticles;
    std::vector<std::shared_ptr<Sprite>> cleanObjDragSprs;
    std::vector<bool> rub;
    Event OnComplete;

    void Start() override;

    void StartClean();
    void EnableObj(int n);
    void EnableBtn();
    void BeginDrag(GameObject* obj);
    void onDrag();
    void EndDrag();
    void BeginDragShamp(GameObject* obj);
    void onDragShamp();
    void EndDragShamp();
    void onDragFinger();
    void EndDragZoom();
    void LevelEnd();
    void LevelFinished();
    void DoInvoke();

    // Run-time state, readable by tests.
    int curID = 0;
    int curStep = 0;
    float scaleVal = 0.0f;
    std::vector<int> cleanOrderAry;

private:
    bool Rubbing(int id) const;
    void SetProgress(float progress);
    void RubPass(std::vector<Ref<GameObject>>& pieces, std::vector<Ref<GameObject>>* partners, bool fadeIn);
    void ProgressEndCheck();
    void checkCleaningEnd();
    int OrderAt(int step) const;
    Routine ApplyPaste();

    Ref<GameObject> curObj;
    Ref<GameObject> curObjHit;
    glm::vec3 Pos{0.0f};
    std::shared_ptr<Sprite> mySpr;
    std::vector<Ref<GameObject>> shampPastes;
    Ref<SettingsManager> settingMngr;
    bool m_dragging = false;
    // Finger rubbing counts only between the applicator's end and the completion of the step after it.
    bool m_pasteApplied = false;
    bool m_running = false;
};

} // namespace sudsy
