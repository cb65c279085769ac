/*
 * Holds the steps that concrete stations combine around one dragged tool: lifting it to the drag
 * layer, returning it, gliding it home, and sliding it out at the end. Lift and PutBack work as a
 * pair through tempParent and childIndex, which have room for a single tool, so one tool has to be
 * put back before another is lifted. GlideHome and StopGlide share m_glide in the same way.
 */
#include "activities/tools/tool_station.h"

#include <string>

#include "activities/tools/tool_kit.h"
#include "behaviours/finish_buttons.h"
#include "core/extension_methods.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace sudsy {
namespace {

constexpr float kStationGlideHome = 0.3f;
constexpr float kSlideTime = 1.0f;

} // namespace

void ToolStation::StartTool() {
    if (GameObject* popup = myPopup.get()) {
        popup->SetActive(true);
        return;
    }
    ShowTool();
}

void ToolStation::DoInvoke() {
    OnComplete.Invoke();
}

void ToolStation::setSounds() {
    if (auto* sounds = tools::Sounds()) {
        sounds->PlayAtOnce(soundIndex);
    }
}

void ToolStation::LevelFinished1() {
    ShowFinishButtons(nextBtn, hAd, moreBtn);
}

void ToolStation::Lift(GameObject& tool) {
    GameObject* layer = dragParent.get();
    if (!layer) {
        return;
    }
    Transform& transform = tool.GetTransform();
    // Parent and sibling index are read before SetParent, which changes both.
    childIndex = transform.SiblingIndex();
    tempParent = transform.Parent() ? &transform.Parent()->GetGameObject() : nullptr;
    transform.SetParent(&layer->GetTransform(), true);
}

void ToolStation::PutBack(GameObject& tool) {
    // Without a drag layer Lift saved nothing, so there is nothing to restore.
    if (!dragParent) {
        return;
    }
    Transform& transform = tool.GetTransform();
    GameObject* parent = tempParent.get();
    transform.SetParent(parent ? &parent->GetTransform() : nullptr, true);
    // Set after the parent, because the index counts among that parent's children.
    transform.SetSiblingIndex(childIndex);
}

void ToolStation::GlideHome(GameObject& tool, glm::vec3 home) {
    m_glide = Tween::MoveTo(&tool, home, {.time = kStationGlideHome, .ease = EaseType::easeOutQuad});
}

void ToolStation::StopGlide() {
    if (Tween::IsRunning(m_glide)) {
        Tween::Stop(m_glide);
    }
    // Cleared even when the glide has already ended, so that no finished tween's id is kept.
    m_glide = {};
}

void ToolStation::SlideOut(GameObject& tool, GameObject* marker, const char* field) {
    if (!marker) {
        throw std::invalid_argument(Type().name + "." + field + " is not set: the tool cannot slide out");
    }
    GameObject* mover = tools::ParentOrSelf(tool);
    // The follow-up is given by name, so "DoInvoke" has to match the method registered in
    // DescribeStation.
    ExtensionMethods::moveToEffect(mover, mover, marker, kEaseInBack, kSlideTime, &GetGameObject(), "DoInvoke");
}

void ToolStation::Reveal(GameObject& target, const Ref<ParticleSystem>& effect) {
    if (auto* sounds = tools::Sounds()) {
        sounds->RevealSnd();
    }
    if (ParticleSystem* particles = effect.get()) {
        // The effect is moved onto the target before it plays, so that it starts there.
        ExtensionMethods::SetPosition(&particles->GetGameObject(), &target);
        particles->Play();
    }
}

} // namespace sudsy
