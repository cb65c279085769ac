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

class DreamControl;
class EyeBlinkControl;
class ParticleSystem;
class Rigidbody2D;

// One draggable cleaning tool with its own dirt pieces. Dragged over them it fades them out (or in, with
// isPlusMode) until the progress bar reaches 98 %; then it is put away and OnComplete fires. Other ways, chosen by
// configuration and by which handlers scene data binds: a bottle dropped on the paste pieces, then rubbed in with
// the finger (cleanId 1), and pieces picked up where the tool is let go (cleanId 5).
//
// CleanToolControl and CleanToolSetup share this class and differ in a few points (rotation while dragged, what
// happens when shown and when finished); the variant is fixed by the derived class.
class CleanTool : public Component {
public:
    Ref<DreamControl> dreamCtrl;
    Ref<GameObject> nextBtn;
    Ref<GameObject> moreBtn;
    Ref<GameObject> hAd;
    Ref<GameObject> arrow;
    Ref<GameObject> hand;
    Ref<GameObject> loader;
    Ref<GameObject> bar;
    Ref<GameObject> toolHit;
    Ref<GameObject> animator;
    Ref<GameObject> shamppastParent;
    Ref<GameObject> bloodParent;
    Ref<GameObject> animShamp;
    Ref<GameObject> runObj;
    Ref<GameObject> myPopup;
    Ref<GameObject> myPart;
    Ref<GameObject> startPos;
    Ref<GameObject> dragParent;
    int soundIndex = 0;
    int cleanId = 0;
    int particleEmitRate = 1;
    float hitValue = 1.0f;
    float fadeValue = 0.01f;
    bool defaultStart = false;
    bool isFirstMove = false;
    bool isLastMove = false;
    bool isLastHide = false;
    bool isParticleOnType = false;
    bool isPlusMode = false;
    bool isRigBodyMode = false;
    bool isVibrate = false;
    Ref<ParticleSystem> rewP;
    Ref<ParticleSystem> cleanParticle;
    std::shared_ptr<Sprite> dragSpr;
    std::vector<Ref<GameObject>> dust;
    std::vector<Ref<GameObject>> dust1;
    std::vector<Ref<EyeBlinkControl>> eyes;
    Event OnComplete;

    void Start() override;

    void StartCleanTool();
    void ShowTool();
    void BeginDrag();
    void onDrag();
    void EndDrag();
    void BeginDragShamp(GameObject* obj);
    void onDragShamp();
    void EndDragShamp();
    void BeginDragfinger();
    void onDragFinger();
    void EndDragFinger();
    void EndDragZoom();
    void LevelEnd();
    void DoInvoke();
    void DoInvoke1();
    void LevelFinished1();
    void StartVibrate();
    void CancenVibrate();
    void EyeClose();
    void EyeOpen();

    // Run-time state, readable by tests.
    bool isCleanStart = false;
    float scaleVal = 0.0f;
    float loadingend = 0.98f;
    float rigBodyHitTime = 1.0f;
    int dustRigCount = 0;
    std::vector<float> dustHitTimes;
    std::vector<Ref<Rigidbody2D>> dustRigs;
    // True from the moment the tool's step is complete; OnComplete fires once.
    bool isComplete() const { return m_completed; }

    // CleanToolSetup only: the tool's z rotation while dragged, its image once finished, the objects it switches
    // on when shown, and its z rotation at start.
    float rotZ = 0.0f;
    std::shared_ptr<Sprite> endSpr;
    std::vector<Ref<GameObject>> enableObjs;
    float startRotZ = 0.0f;

protected:
    enum class Variant { Control, Setup };
    explicit CleanTool(Variant variant) : m_variant(variant) {}

    template <class T> static void DescribeCommon(TypeInfo<T>& t);

private:
    bool IsSetup() const { return m_variant == Variant::Setup; }
    const char* TypeName() const { return IsSetup() ? "CleanToolSetup" : "CleanToolControl"; }
    void SetProgress(float progress);
    void SetRotationZ(GameObject* obj, float z);
    void RubPass(GameObject* hit);
    void KnockPass(GameObject* hit);
    void ProgressEndCheck();
    Routine ApplyPaste();
    Routine ReleasePiece(int index);
    GameObject* Tool() { return &GetGameObject(); }
    GameObject* Dragged() { return curObj ? curObj.get() : Tool(); }

    Variant m_variant;
    Ref<GameObject> curObj;
    Ref<GameObject> curHitObj;
    glm::vec3 Pos{0.0f};
    std::shared_ptr<Sprite> mySpr;
    int childIndex = 0;
    Ref<GameObject> tempParent;
    Ref<GameObject> endObj;
    std::vector<Ref<GameObject>> shampPastes;
    std::vector<Ref<GameObject>> bloods;
    // The finger phase of the shampoo way is open between the applicator's end and its completion.
    bool m_fingerOpen = false;
    bool m_completed = false;
    // Between a drag begin that was taken and its drag end.
    bool m_dragging = false;
};

} // namespace sudsy
