#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class ObjManager;
class ParticleSystem;
class RectTransform;
class Scrollbar;
class Sprite;

// A dress-up: the model is made of parts (modelParts, by part id); a part button of panel 2 opens that part's
// props in panel 3, and a prop dragged onto the part gives it the prop's sprite or colour (revealed by a fill over
// an under-layer, or popped in). Applied props can be saved under "DecorParts" + levelMode + part id and restored
// when the scene opens again. When every part has been dressed once (at once in additional mode) the done button
// shows; it closes the panels and fires OnComplete.
//
// Props have a global index into modelPropsSpr / modelPropsClrs / eyeClrs; the props of part p start at
// p * panel3PropsCount (plain panel) or p * the scrolling panel's slot count. Panel 3 pages, sizes and lays out its
// slots (dressup_props_panel.cpp) and covers reward-locked props with lock buttons until a rewarded video unlocks
// them; unlocks are kept under levelMode + the prop's position in rewardIds.
//
// A stored prop that does not belong to its part (past the props, negative, another part's, a picture that is not
// there) gives the part its first prop, with a log line.
class DressupManagerWOVideoAd : public Component {
public:
    static void describe(TypeInfo<DressupManagerWOVideoAd>& t);

    static Ref<DressupManagerWOVideoAd> Instance;

    // Panel 3's scrolled content goes this far down (canvas pixels) on its down button; panel 2's goes kP2ScrollDown.
    static constexpr float kP2ScrollDown = 500.0f;
    static constexpr float kP3ScrollDown = 470.0f;
    static constexpr float kRevealTime = 0.3f;
    static constexpr float kPopTime = 0.7f;
    // The fixed width of a slot picture in the automatic column layout.
    static constexpr float kAutoSlotWidth = 130.0f;

    // --- configured: modes ---
    bool isDummyLevel = false;
    bool defaultStart = false;
    std::string levelMode;
    bool isSpriteSetMode = false;
    bool isSpriteGetMode = false;
    bool isScrollAvailable = false;
    bool isAdditionlDressup = false;
    bool isLastHide = false;
    bool isRuntimeObjCreateMode = false;
    int runtimeObjPartId = 0;
    bool isEyeClrChangeMode = false;
    int eyeChangPartId = 0;
    bool isruntimePropSprChangeMode = false;
    float hitValue = 0.0f;
    float runObjHitVal = 0.0f;
    std::vector<int> dressPartIds;
    std::vector<int> colorPartIds;

    // --- configured: the model and its props ---
    std::vector<Ref<GameObject>> modelParts;
    std::vector<Ref<GameObject>> modelPartsDummy;
    std::vector<Ref<GameObject>> extras;
    std::vector<Ref<GameObject>> extraDummyies;
    std::vector<std::shared_ptr<Sprite>> modelPropsSpr;
    std::vector<Color> modelPropsClrs;
    std::vector<Color> eyeClrs;
    Ref<GameObject> extra;
    Ref<ParticleSystem> rewardParticle;

    // --- configured: panels ---
    Ref<GameObject> panel2;
    Ref<GameObject> panel2S;
    Ref<GameObject> panel3;
    Ref<GameObject> panel3S;
    Ref<GameObject> panel2G1;
    Ref<GameObject> panel2G2;
    Ref<RectTransform> panel2Content;
    Ref<RectTransform> panel3Content;
    Ref<GameObject> p2BtnUp;
    Ref<GameObject> p2BtnDown;
    Ref<GameObject> p3BtnUp;
    Ref<GameObject> p3BtnDown;
    Ref<GameObject> p3BtnUpS;
    Ref<GameObject> p3BtnDownS;
    std::vector<std::string> p3Groups;
    Ref<GameObject> Panel3PropsParent;
    bool AutoButtonPosition = false;
    int panel3PropsCount = 0;
    std::vector<float> propsGaps;
    std::vector<int> IndividualPropSize;
    std::vector<std::shared_ptr<Sprite>> panel3PropsSpr;

    // --- configured: reward locks ---
    bool isRewardAvailable = false;
    std::vector<int> rewardIds;
    Ref<GameObject> rewardBtnsParent;
    std::vector<int> nonDragableIds;

    // --- configured: finish ---
    Ref<GameObject> doneBtn;
    Ref<GameObject> nextBtn;
    Ref<GameObject> winParticle;
    std::vector<Event> bgMove;
    Event OnComplete;

    // --- state, readable for inspection ---
    int curPartID = 0;
    int curP3GID = 0;
    std::vector<bool> isPartsCompleted;
    int noOfPartCompleted = 0;
    bool scrollable = true;
    int P3PropsCount = 0;
    int p3ContentPropsCount = 0;
    int Grade = 1;
    // Only x and y are used: where a lock sits from the prop it covers (world units).
    glm::vec2 rewardBtnOffset{0.0f, 0.0f};
    std::vector<int> rewardChecks;
    int curItemCount = 0;
    int rewardBtnCount = 0;
    // The lock button a rewarded video is for.
    Ref<GameObject> curRewardBtn;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartDressup();
    void ShowPanel2Group(int n);
    void ShowPanel2Content(int n);
    void Scroll2(Scrollbar* scrollbar);
    void ShowPanel3Props(int partID);
    void ShowPanel3Content(int n);
    void Scroll3(Scrollbar* scrollbar);
    void EnableScroll();
    void BeginDrag(GameObject* obj);
    void OnDrag();
    void EndDrag();
    void BeginDragDublicateObj(GameObject* obj);
    void OnDragDublicateObj();
    void EndDragDublicateObj();
    void OnClick(GameObject* obj);
    void FillUpdate(float v);
    void FillUpdateExtra(float v);
    void HideDummy();
    void HideExtrDummy();
    void HideDummyColor();
    void LevelFinished();
    void HidePanels();
    void LevelFinished1();
    void RewardUnlock();
    // A tap on a lock button: it becomes the current lock and a rewarded video is asked for; watched to the end,
    // it unlocks the prop (also when the scene was left meanwhile). Skipped, failed or not ready: the lock stays.
    void RewardClick(GameObject* lock);
    void VideoAdAvailable();

    // The slots of the props panel in use (plain or scrolling), in child order as they were at start.
    const std::vector<Ref<GameObject>>& Slots() const { return m_slots; }
    // The key under which part `part`'s applied prop is kept.
    std::string PartKey(int part) const;

private:
    // --- the dress-up (dressup_manager_wo_video_ad.cpp) ---
    void Initiate();
    void RestoreLook();
    // The prop stored for `part`, or the part's first prop (logged) when the stored one is not the part's.
    int StoredProp(int part) const;
    int PropsPerPart() const;
    bool IsColorPart(int part) const;
    bool IsDressPart(int part) const;
    bool IsStickerPart(int part) const;
    bool HasDummy(int part) const;
    void ApplyProp(int prop, int part);
    void Reveal(GameObject* at);
    void CompletionCheck();
    void ShowPanel2();
    void ButtonScroll(RectTransform* content, float down, int n, GameObject* up, GameObject* downBtn);
    static void ScrollButtons(float v, GameObject* up, GameObject* down);
    GameObject* Part(int part) const;

    // --- the props panel and reward locks (dressup_props_panel.cpp) ---
    void SetupPanel();
    void RewardSetup();
    void ResetSlots();
    void FillPage();
    void PlaceLocks();
    void MarkNonDragable();
    // Position of `prop` in rewardIds, -1 when it is not locked.
    int RewardPosition(int prop) const;
    std::shared_ptr<Sprite> PanelSprite(int prop) const;
    ObjManager* Record(GameObject* obj) const;

    std::vector<Ref<GameObject>> m_slots;
    std::vector<Ref<GameObject>> m_rewardBtns;
    GameObject* m_lockHolder = nullptr;
    Ref<GameObject> curObj;
    Ref<ObjManager> curObjMngr;
    bool m_dragging = false;
    glm::vec3 startPos{0.0f};
    Ref<GameObject> m_sticker;
    glm::vec3 m_stickerStart{0.0f};
};

} // namespace sudsy
