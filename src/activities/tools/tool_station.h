#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_service.h"

namespace sudsy {

class GameObject;
class ParticleSystem;

// What the tool stations share: one tool at a time is picked up, follows the finger above everything else (under
// dragParent) and is tested against its target when it is let go. A missed tool glides home. The station starts
// by itself or from scene data (StartTool), shows a pop-up instead of the tool when one is set, and fires
// OnComplete when it is done. Every entry point is bound in scene data.
class ToolStation : public Component {
public:
    // Success radius in world units between the hit point and the target (strictly less).
    float hitValue = 0.0f;
    // z rotation in degrees of the tool while it is dragged.
    float startRotateZ = 0.0f;
    bool isFirstMove = false;
    bool isLastMove = false;
    bool isLastHide = false;
    int soundIndex = 0;
    Ref<GameObject> hand;
    Ref<GameObject> myPopup;
    Ref<GameObject> nextBtn;
    Ref<GameObject> moreBtn;
    Ref<GameObject> hAd;
    Ref<GameObject> dragParent;
    Event OnComplete;

    // Drags are accepted once the tool is shown.
    bool isDragStart = false;

    // Shows myPopup when set (ShowTool then waits for scene data), else ShowTool.
    void StartTool();
    virtual void ShowTool() = 0;
    // Fires OnComplete.
    virtual void DoInvoke();
    // One-shot sound soundIndex.
    void setSounds();
    void LevelFinished1();

protected:
    template <class T> static void DescribeStation(TypeInfo<T>& t);

    // Under dragParent (remembering the parent and place among its siblings), so that it draws on top.
    void Lift(GameObject& tool);
    // Back under the parent it had before Lift, at its former place.
    void PutBack(GameObject& tool);
    // A missed tool goes back to `home` in a short glide; a new drag of it stops the glide.
    void GlideHome(GameObject& tool, glm::vec3 home);
    void StopGlide();
    // Slides the tool's parent out to `marker` (easeInBack, 1 s), then DoInvoke.
    void SlideOut(GameObject& tool, GameObject* marker, const char* field);
    // The reveal sound and the reward effect on the target.
    static void Reveal(GameObject& target, const Ref<ParticleSystem>& effect);

    Ref<GameObject> tempParent;
    int childIndex = 0;

private:
    TweenId m_glide{};
};

template <class T> void ToolStation::DescribeStation(TypeInfo<T>& t) {
    t.field("hitValue", &T::hitValue)
        .field("startRotateZ", &T::startRotateZ)
        .field("isFirstMove", &T::isFirstMove)
        .field("isLastMove", &T::isLastMove)
        .field("isLastHide", &T::isLastHide)
        .field("soundIndex", &T::soundIndex)
        .field("hand", &T::hand)
        .field("myPopup", &T::myPopup)
        .field("nextBtn", &T::nextBtn)
        .field("moreBtn", &T::moreBtn)
        .field("hAd", &T::hAd)
        .field("dragParent", &T::dragParent)
        .field("OnComplete", &T::OnComplete)
        .method("StartTool", &T::StartTool)
        .method("ShowTool", &T::ShowTool)
        .method("DoInvoke", &T::DoInvoke)
        .method("LevelFinished1", &T::LevelFinished1);
}

} // namespace sudsy
