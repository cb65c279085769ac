#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "activities/tools/slot_groups.h"
#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class ParticleSystem;
class Sprite;

// A two-phase activity on numbered groups of slots (0 to 9). Placing: each piece, named "<index>-<group>", is
// carried by a floating copy (runObj) onto any free slot of its own group; with isOnebyone a group takes pieces
// only once the group before it is full (an empty group counts as full). When every slot is filled, event [0]
// fires and the slots are free again for the screwdriver: dropped onto a slot of group 0 (EndDragDriver) or
// group 1 (EndDragDriver1), the driver goes and that slot's turning animation shows for two seconds, after which
// the driver comes back for the next slot; the group's last slot fires event [1]. A miss glides the piece or the
// driver home with the "try again" sound. Every entry point is bound in scene data.
class GroupedSlots : public Component, public SlotGroups {
public:
    // Seconds a screw turns before the driver comes back.
    static constexpr float kScrewTime = 2.0f;

    Ref<GameObject> hand;
    Ref<GameObject> runObj;
    Ref<GameObject> screwDriver;
    Ref<GameObject> screwDriverHit;
    float hitValue = 0.0f;
    bool isDefaultStart = false;
    bool isOnebyone = false;
    Ref<ParticleSystem> rewP;
    std::vector<Ref<GameObject>> endObjs;
    std::vector<Ref<GameObject>> dragObjs;
    std::vector<Ref<GameObject>> screwAnimObjs;
    Ref<GameObject> nextBtn;
    Ref<GameObject> moreBtn;
    Ref<GameObject> hAd;

    // Filled slots per group, and whether each group is full (set up when the component starts).
    std::vector<int> groupObjCount;
    std::vector<bool> isGroupPlaced;
    // Per group, per slot: filled (placing) or screwed (driving).
    std::array<std::vector<bool>, kGroups> isGroupObjPlaced;
    // Placements so far in the running phase.
    int count = 0;

    void Start() override;

    void StartDrag();
    void BeginDragGroup(GameObject* obj);
    void BeginDrag(GameObject* obj);
    void Drag();
    void EndDragGroup();
    void EnableScewDriver();
    void BeginDragObj(GameObject* obj);
    void DragObj();
    void EndDragDriver();
    void EndDragDriver1();
    void HideScrewAnim();
    void HideScrewAnim1();
    void LevelFinished1();

protected:
    template <class T> static void DescribeSlots(TypeInfo<T>& t);

    // The component's two events: [0] every slot filled, [1] the driven group done.
    virtual std::vector<Event>& Events() = 0;
    virtual const char* EventsField() const = 0;
    // Whether the slots and pieces hide until StartDrag.
    virtual bool HidesAtStart() const = 0;
    // The sounds of a screw hit on group 0 or 1.
    virtual void HitSounds(int group) = 0;
    // Whether the turning sound stops with the animation.
    virtual bool StopsSoundsAfterScrew() const = 0;

    void Fire(int index);

private:
    std::vector<Ref<GameObject>>& Group(int g);
    bool GroupFull(int g) const;
    void TakePiece(GameObject& obj);
    void PieceBack(bool glide);
    void EndCheck();
    void Drive(int group);
    void ScrewDone(int group);

    Ref<GameObject> curObj;
    std::shared_ptr<Sprite> curSpr;
    int curId = 0;
    int curGId = 0;
    int curI = 0;
    glm::vec3 startPos{0.0f};
};

template <class T> void GroupedSlots::DescribeSlots(TypeInfo<T>& t) {
    t.field("hand", &T::hand)
        .field("runObj", &T::runObj)
        .field("screwDriver", &T::screwDriver)
        .field("screwDriverHit", &T::screwDriverHit)
        .field("hitValue", &T::hitValue)
        .field("isDefaultStart", &T::isDefaultStart)
        .field("isOnebyone", &T::isOnebyone)
        .field("rewP", &T::rewP)
        .field("endObjs", &T::endObjs)
        .field("dragObjs", &T::dragObjs)
        .field("screwAnimObjs", &T::screwAnimObjs);
    SlotGroups::DescribeGroups(t);
    t.field("nextBtn", &T::nextBtn)
        .field("moreBtn", &T::moreBtn)
        .field("hAd", &T::hAd)
        .method("StartDrag", &T::StartDrag)
        .method("BeginDragGroup", &T::BeginDragGroup)
        .method("BeginDrag", &T::BeginDrag)
        .method("Drag", &T::Drag)
        .method("EndDragGroup", &T::EndDragGroup)
        .method("EnableScewDriver", &T::EnableScewDriver)
        .method("BeginDragObj", &T::BeginDragObj)
        .method("DragObj", &T::DragObj)
        .method("EndDragDriver", &T::EndDragDriver)
        .method("EndDragDriver1", &T::EndDragDriver1)
        .method("HideScrewAnim", &T::HideScrewAnim)
        .method("HideScrewAnim1", &T::HideScrewAnim1)
        .method("LevelFinished1", &T::LevelFinished1);
}

} // namespace sudsy
