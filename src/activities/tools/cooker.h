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

class Sprite;

// What the stove and the cooking station share: a dish is brought in and dragged onto the cooker through a
// floating copy (runObj) that follows the finger; the knob (btn) then switches the heat or a mixer on for 5 s with
// a progress bar, is offered again with the arrow, and switching off fires the next step event. While on, the
// mixer body shakes. Needs runObj, targetObj, btn, arrow, loader and bar; Steps needs an entry for every switch-off
// and btnsprs, when given, two entries (off, on).
class Cooker : public Component {
public:
    Ref<GameObject> dragObj;
    Ref<GameObject> runObj;
    Ref<GameObject> targetObj;
    Ref<GameObject> btn;
    std::vector<std::shared_ptr<Sprite>> btnsprs;
    Ref<GameObject> arrow;
    Ref<GameObject> hand;
    Ref<GameObject> loader;
    Ref<GameObject> bar;
    Ref<GameObject> fryP;
    Ref<GameObject> mixerP;
    std::vector<Ref<GameObject>> mixerItems;
    std::vector<Event> Steps;
    Ref<GameObject> nextBtn;
    Ref<GameObject> doneBtn;
    Ref<GameObject> moreBtn;

    // State.
    bool isStoveOn = false;
    // The next step event.
    int count = 0;
    // The mixer's rest height (world y).
    float posY = 0.0f;
    // The scene's "housead300x250", found at start.
    Ref<GameObject> hAd;

    void Start() override;
    void Update() override;

    void EnableDragObj();
    void BeginDragRunObj(GameObject* obj);
    void DragRunObj();
    // The dish onto the cooker only.
    void EndDragPlate();
    // Hides the loader; the arrow on the knob, which takes touches again.
    void EnableStove();
    void StoveControl();
    void MixerControl();
    void ShowDoneBtn();
    void LevelFinished1();

    // Seconds the heat or the mixer runs before the knob is offered again.
    static constexpr float kCookTime = 5.0f;
    // A dish lands when the floating copy is closer than this to the target (world units).
    static constexpr float kDropReach = 4.0f;

protected:
    template <class T> static void DescribeCooker(TypeInfo<T>& t);

    // The particle sound when the heat or the mixer goes on.
    virtual int OnSound() const = 0;
    // The step event the mixer fires when it goes off.
    virtual int MixerStep() const = 0;
    // Whether the dragged object hides while its copy moves (its picture goes onto the copy).
    virtual bool ShowsOnCopy(const GameObject&) const { return true; }
    // Places the dish when the copy is close enough; then the knob is offered when `offerKnob` is set.
    void Drop(bool offerKnob);

    Ref<GameObject> curObj;
    std::shared_ptr<Sprite> curSpr;

private:
    // Checks what a switch needs before anything changes, so a short array stops the switch cleanly.
    void CheckSwitch(int step) const;
    void Switched();
    void RunBar();
};

template <class T> void Cooker::DescribeCooker(TypeInfo<T>& t) {
    t.field("dragObj", &T::dragObj)
        .field("runObj", &T::runObj)
        .field("targetObj", &T::targetObj)
        .field("btn", &T::btn)
        .field("btnsprs", &T::btnsprs)
        .field("arrow", &T::arrow)
        .field("hand", &T::hand)
        .field("loader", &T::loader)
        .field("bar", &T::bar)
        .field("fryP", &T::fryP)
        .field("mixerP", &T::mixerP)
        .field("mixerItems", &T::mixerItems)
        .field("Steps", &T::Steps)
        .field("nextBtn", &T::nextBtn)
        .field("doneBtn", &T::doneBtn)
        .field("moreBtn", &T::moreBtn)
        .method("EnableDragObj", &T::EnableDragObj)
        .method("BeginDragRunObj", &T::BeginDragRunObj)
        .method("DragRunObj", &T::DragRunObj)
        .method("EndDragPlate", &T::EndDragPlate)
        .method("EnableStove", &T::EnableStove)
        .method("StoveControl", &T::StoveControl)
        .method("MixerControl", &T::MixerControl)
        .method("ShowDoneBtn", &T::ShowDoneBtn)
        .method("LevelFinished1", &T::LevelFinished1);
}

} // namespace sudsy
