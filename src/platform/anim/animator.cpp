/*
 * Turns the states of a controller into writes on the target objects, one frame at a time. Advance
 * first brings the playing state in line with the assigned controller, takes at most one trigger
 * transition, moves m_time on through exit-time transitions and has ApplyPose write the result.
 * m_time counts clip seconds from the state's start and runs on past the first cycle; ClipTime
 * maps it into the clip when the pose is written. Entering a state marks the bindings stale, and
 * the next ApplyPose rebuilds them. m_state and m_triggers have a meaning only for
 * m_activeController, so the calls that change them go through EnsureController first.
 */
#include "platform/anim/animator.h"

#include <cmath>
#include <limits>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator_controller_codec.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {
namespace {

// Exit-time transitions taken in one frame at most; more means states that hand over to each other at once.
constexpr int kMaxHopsPerFrame = 8;
// Bounds the memory of LogOnce: after 32 different messages an animator logs nothing more.
constexpr std::size_t kMaxLoggedMessages = 32;

// CurrentStateName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoName;

// The component a property is written to on the target object; nullptr for the transform and the active flag.
// `needs` names it for messages.
Component* TargetComponent(GameObject& object, AnimProperty property, const char*& needs) {
    // `needs` is set even when the component is missing. Bind uses it both for the message and to
    // tell "no component found" from "no component needed". Where two kinds fit, the UI component
    // wins over the SpriteRenderer.
    switch (property) {
    case AnimProperty::Sprite:
        needs = "Image or SpriteRenderer";
        if (Component* image = object.GetComponent<Image>()) {
            return image;
        }
        return object.GetComponent<SpriteRenderer>();
    case AnimProperty::Color:
        needs = "Graphic or SpriteRenderer";
        if (Component* graphic = object.GetComponent<Graphic>()) {
            return graphic;
        }
        return object.GetComponent<SpriteRenderer>();
    case AnimProperty::Alpha:
        needs = "CanvasGroup";
        return object.GetComponent<CanvasGroup>();
    case AnimProperty::FillAmount:
        needs = "Image";
        return object.GetComponent<Image>();
    case AnimProperty::AnchoredPosition:
        needs = "RectTransform";
        return object.GetComponent<RectTransform>();
    case AnimProperty::LocalPosition:
    case AnimProperty::LocalScale:
    case AnimProperty::Rotation:
    case AnimProperty::Active:
        needs = nullptr;
        return nullptr;
    }
    needs = nullptr;
    return nullptr;
}

// Two-component values leave z alone: (5, 6) written over (1, 2, 3) gives (5, 6, 3).
glm::vec3 Merge(glm::vec3 current, const glm::vec4& value, int components) {
    current.x = value.x;
    current.y = value.y;
    if (components >= 3) {
        current.z = value.z;
    }
    return current;
}

// Expects the component TargetComponent chose for this property, and not null where one is needed;
// ApplyPose skips the track otherwise. That is why the single-type cases below can use
// static_cast, while sprite and colour have two possible types and must test for them.
void Write(const AnimTrack& track, float time, GameObject& object, Component* component) {
    Transform& transform = object.GetTransform();
    switch (track.property) {
    // Sprites and the active flag have no values in between, so they take one key as it stands and
    // leave before Sample is called.
    case AnimProperty::Sprite: {
        const std::shared_ptr<Sprite>& sprite = track.KeyAt(time).sprite;
        if (auto* image = dynamic_cast<Image*>(component)) {
            image->sprite = sprite;
        } else if (auto* renderer = dynamic_cast<SpriteRenderer*>(component)) {
            renderer->sprite = sprite;
        }
        return;
    }
    case AnimProperty::Active: {
        const bool active = track.KeyAt(time).value.x >= 0.5f;
        // The pose is written every frame, so SetActive is called only on a real change.
        if (object.ActiveSelf() != active) {
            object.SetActive(active);
        }
        return;
    }
    default:
        break;
    }
    const glm::vec4 v = track.Sample(time);
    switch (track.property) {
    case AnimProperty::LocalPosition:
        transform.SetLocalPosition(Merge(transform.LocalPosition(), v, track.components));
        break;
    case AnimProperty::LocalScale:
        transform.SetLocalScale(Merge(transform.LocalScale(), v, track.components));
        break;
    case AnimProperty::Rotation: {
        glm::vec3 euler = transform.LocalEulerAngles();
        // A single number is the z angle and keeps x and y as they are; three numbers replace the
        // whole rotation.
        if (track.components == 1) {
            euler.z = v.x;
        } else {
            euler = glm::vec3(v);
        }
        transform.SetLocalEulerAngles(euler);
        break;
    }
    case AnimProperty::AnchoredPosition:
        static_cast<RectTransform*>(component)->SetAnchoredPosition({v.x, v.y});
        break;
    case AnimProperty::Alpha:
        static_cast<CanvasGroup*>(component)->alpha = v.x;
        break;
    case AnimProperty::FillAmount:
        static_cast<Image*>(component)->fillAmount = v.x;
        break;
    case AnimProperty::Color: {
        Color* color = nullptr;
        if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            color = &graphic->color;
        } else if (auto* renderer = dynamic_cast<SpriteRenderer*>(component)) {
            color = &renderer->color;
        }
        // A colour given as three numbers keeps the target's own alpha.
        if (color != nullptr) {
            *color = Color{v.r, v.g, v.b, track.components == 4 ? v.a : color->a};
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

void Animator::describe(TypeInfo<Animator>& t) {
    // Play has two overloads, so the cast is needed to pick the one that takes just a name.
    t.field("controller", &Animator::controller)
        .doc("the state machine (an asset path)")
        .field("speed", &Animator::speed, 1.0f)
        .doc("multiplies the playback speed")
        .field("unscaledTime", &Animator::unscaledTime, false)
        .doc("runs while the game is paused")
        .method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .doc("The state `stateName` from normalised time 0 on layer 0, at once (its pose is written in the next "
             "Animate). An unknown state logs once and changes nothing.")
        .method("SetTrigger", &Animator::SetTrigger)
        .doc("Sets a trigger until a transition uses it or ResetTrigger clears it. Unknown names log once.")
        .method("ResetTrigger", &Animator::ResetTrigger)
        .about(
            "Plays the states of an animator controller on its object and the objects below it (one layer, layer 0).  "
            "Every frame in the Animate phase (scaled time, or real time with `unscaledTime`), while enabled and "
            "active: first at most one trigger transition (from any state, then the playing state's own, in file "
            "order; the trigger is used up), then the state's time advances by delta time * `speed` * the state's "
            "speed, taking transitions at their exit times on the way (the rest of the frame's time carries into the "
            "next state), and then the pose of the playing state is written to its targets. Transitions are immediate "
            "(no cross-fade). Properties the playing clip has no track for keep their values.  Disabling the component "
            "freezes the pose where it is; enabling it again resumes. Deactivating its object and activating it again "
            "starts the default state afresh with no trigger set, as when it first woke.");
}

void Animator::OnEnable() {
    // Set by OnDisable when the whole object went inactive. On the very first enable it is false,
    // and EnsureController starts the default state on first use instead.
    if (m_restartOnEnable) {
        m_restartOnEnable = false;
        Restart();
    }
    if (AnimationService* service = AnimationService::Current()) {
        service->Add(*this);
    } else {
        // Nothing tries again later: the animator joins a service only in OnEnable, so it stays
        // still until it is next enabled.
        LogOnce("Animator on '" + GetGameObject().Path() + "' does not play: no animation service is running");
    }
}

void Animator::OnDisable() {
    if (AnimationService* service = AnimationService::Current()) {
        service->Remove(*this);
    }
    // Switching the component off freezes the pose; switching its object off starts it afresh next time.
    m_restartOnEnable = !GetGameObject().ActiveInHierarchy();
}

void Animator::OnDestroy() {
    // After OnDisable the slot is already -1 and this does nothing; it matters for an animator
    // that is still listed.
    if (AnimationService* service = AnimationService::Current()) {
        service->Remove(*this);
    }
}

// Compares the public `controller` field with the one the playing state belongs to, so assigning
// another controller takes effect at the next call that gets here. False means there is no
// controller, and m_state must then not be used.
bool Animator::EnsureController() {
    if (m_activeController != controller.get()) {
        Restart();
    }
    return m_activeController != nullptr;
}

// The trigger flags are sized to the new controller's list, because the indexes of the old one
// mean nothing in it. Without a controller m_state stays -1.
void Animator::Restart() {
    m_activeController = controller.get();
    m_triggers.assign(controller ? controller->Triggers().size() : 0, false);
    m_state = -1;
    if (controller) {
        EnterState(controller->DefaultState(), 0.0f);
    }
}

// `normalizedTime` counts cycles: 1.5 in a state 2 seconds long gives m_time = 3. Resetting
// m_boundState makes the next ApplyPose look the targets up again, even when the state is entered
// from itself. The bindings themselves stay untouched until then.
void Animator::EnterState(int state, float normalizedTime) {
    m_state = state;
    m_time = normalizedTime * controller->State(state).Length();
    m_boundState = -1;
}

void Animator::Play(const std::string& stateName) {
    Play(stateName, 0, 0.0f);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!EnsureController()) {
        LogOnce("Animator.Play('" + stateName + "') on '" + GetGameObject().Path() + "': no controller");
        return;
    }
    if (layer != 0 && layer != -1) {
        LogOnce("Animator.Play('" + stateName + "') on '" + GetGameObject().Path() + "': no layer " +
                std::to_string(layer) + " (only layer 0)");
        return;
    }
    const int state = controller->FindState(stateName);
    if (state < 0) {
        LogOnce("Animator.Play on '" + GetGameObject().Path() + "': no state '" + stateName + "' in '" +
                controller->Name() + "'");
        return;
    }
    // Infinite and NaN times start the state at 0, as negative ones do. Times above 1 are kept and
    // start in a later cycle.
    EnterState(state, std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f);
}

void Animator::SetTrigger(const std::string& name) {
    if (!EnsureController()) {
        LogOnce("Animator.SetTrigger('" + name + "') on '" + GetGameObject().Path() + "': no controller");
        return;
    }
    const int trigger = controller->FindTrigger(name);
    if (trigger < 0) {
        LogOnce("Animator.SetTrigger on '" + GetGameObject().Path() + "': no trigger '" + name + "' in '" +
                controller->Name() + "'");
        return;
    }
    m_triggers[static_cast<std::size_t>(trigger)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (!EnsureController()) {
        return;
    }
    const int trigger = controller->FindTrigger(name);
    if (trigger < 0) {
        LogOnce("Animator.ResetTrigger on '" + GetGameObject().Path() + "': no trigger '" + name + "' in '" +
                controller->Name() + "'");
        return;
    }
    m_triggers[static_cast<std::size_t>(trigger)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    // A const call can't restart, and until that happens the flags still belong to the previous
    // controller. Every trigger of a newly assigned one therefore reads as not set.
    if (!controller || m_activeController != controller.get()) {
        return false;
    }
    const int trigger = controller->FindTrigger(name);
    return trigger >= 0 && m_triggers[static_cast<std::size_t>(trigger)];
}

bool Animator::HasState(std::string_view stateName) const {
    return controller && controller->FindState(stateName) >= 0;
}

const std::string& Animator::CurrentStateName() const {
    if (!controller) {
        return kNoName;
    }
    // With a controller that hasn't been started yet, this answers with the state EnsureController
    // will start. The reference points into the controller and is good only while that lives.
    const int state = m_activeController == controller.get() ? m_state : controller->DefaultState();
    return controller->State(state).name;
}

float Animator::NormalizedTime() const {
    return GetCurrentAnimatorStateInfo(0).normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 && layer != -1) {
        LogOnce("Animator on '" + GetGameObject().Path() + "': no layer " + std::to_string(layer) + " (only layer 0)");
        return info;
    }
    if (!controller) {
        return info;
    }
    // As in CurrentStateName, a controller not started yet reads as its default state at time 0;
    // m_time would still be that of the old one.
    const bool current = m_activeController == controller.get();
    const AnimatorState& state = controller->State(current ? m_state : controller->DefaultState());
    info.name = state.name;
    info.length = state.Length();
    info.loop = state.clip.loop;
    info.normalizedTime = current ? m_time / info.length : 0.0f;
    return info;
}

void Animator::Advance(float deltaTime) {
    if (!EnsureController()) {
        return;
    }
    TakeTriggerTransition();
    // The state's speed is read after the trigger transition, so a state entered by trigger in
    // this frame already advances at its own speed.
    AdvanceTime(deltaTime * speed * controller->State(m_state).speed);
    ApplyPose();
}

// The any-state list goes first and the state's own list is looked at only when nothing there
// matched, so one call uses up one trigger at most. Other set triggers wait for later frames.
bool Animator::TakeTriggerTransition() {
    const float normalized = m_time / controller->State(m_state).Length();
    auto take = [&](const std::vector<AnimatorTransition>& list) {
        for (const AnimatorTransition& transition : list) {
            if (transition.trigger < 0 || !m_triggers[static_cast<std::size_t>(transition.trigger)]) {
                continue;
            }
            // An exit time on a trigger transition is a gate, not a moment. With exitTime 0.75 the
            // trigger stays set at 0.5 and is used from 0.75 on; in a looping state time runs on
            // past 1, so the gate then stays open in later cycles too.
            if (transition.exitTime >= 0.0f && normalized < transition.exitTime) {
                continue;
            }
            m_triggers[static_cast<std::size_t>(transition.trigger)] = false;
            EnterState(transition.target, transition.offset);
            return true;
        }
        return false;
    };
    return take(controller->AnyStateTransitions()) || take(controller->State(m_state).transitions);
}

// Spends `clipSeconds` piece by piece: each pass finds the nearest exit, and either stops short of
// it or pays for the way there and goes on in the next state with what is left.
void Animator::AdvanceTime(float clipSeconds) {
    for (int hop = 0;; ++hop) {
        const AnimatorState& state = controller->State(m_state);
        const float length = state.Length();
        const float normalized = m_time / length;
        // The earliest exit time still ahead in this state (for a looping state, an exit time below 1 comes round
        // once per cycle).
        const AnimatorTransition* next = nullptr;
        float nextAt = std::numeric_limits<float>::infinity();
        for (const AnimatorTransition& transition : state.transitions) {
            // Transitions with a trigger belong to TakeTriggerTransition, even when they have an
            // exit time.
            if (transition.trigger >= 0) {
                continue;
            }
            float at = transition.exitTime;
            if (state.clip.loop && at < 1.0f) {
                // With a length of 2 seconds and m_time 3, `normalized` is 1.5. An exit time of
                // 0.75 becomes 1.75, half a second ahead; 0.25 becomes 1.25, which has passed, and
                // so 2.25. Exit times of 1 and more count cycles from the state's start and aren't
                // repeated.
                at += std::floor(normalized);
                if (at < normalized) {
                    at += 1.0f;
                }
            }
            // An exit already passed, as after Play with a late start time, is due at once instead
            // of lying in the past.
            at = std::max(at, normalized);
            // The strict comparison lets the first in file order win when two exits fall on the
            // same time.
            if (at < nextAt) {
                nextAt = at;
                next = &transition;
            }
        }
        const float untilExit = (nextAt - normalized) * length;
        // A negative speed plays backwards, takes no exits and stops at the state's start. An exit
        // that falls exactly on the end of the frame is taken now.
        if (next == nullptr || clipSeconds < 0.0f || untilExit > clipSeconds) {
            m_time = std::max(m_time + clipSeconds, 0.0f);
            return;
        }
        // Eight transitions have been taken by this point. States whose exits lie at their own
        // start would loop here forever, so the rest of the frame's time is dropped.
        if (hop == kMaxHopsPerFrame) {
            LogOnce("Animator on '" + GetGameObject().Path() + "': states of '" + controller->Name() +
                    "' hand over to each other without time passing; stopped for this frame");
            return;
        }
        // With 0.1 seconds to spend and the exit 0.04 ahead, 0.06 go to the next state, counted
        // from the transition's offset.
        clipSeconds -= untilExit;
        EnterState(next->target, next->offset);
    }
}

void Animator::ApplyPose() {
    if (!EnsureController()) {
        return;
    }
    if (m_boundState != m_state) {
        Bind();
    }
    const AnimationClip& clip = controller->State(m_state).clip;
    const float time = clip.ClipTime(m_time);
    // Bind makes one binding per track in the same order, so one index serves both lists.
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        GameObject* object = m_bindings[i].object.get();
        // Empty when Bind found no target or the object has gone since. The track is skipped and
        // the others still play.
        if (object == nullptr) {
            continue;
        }
        Component* component = m_bindings[i].component.get();
        if (m_bindings[i].needsComponent && component == nullptr) {
            continue;
        }
        Write(clip.tracks[i], time, *object, component);
    }
}

void Animator::Bind() {
    // Marked as bound even if targets turn out to be missing, so the search isn't repeated every
    // frame. An object created later under the right name is picked up when a state is next
    // entered.
    m_boundState = m_state;
    m_bindings.clear();
    for (const AnimTrack& track : controller->State(m_state).clip.tracks) {
        Binding binding;
        GameObject* object = FindTarget(track.path);
        if (object == nullptr) {
            LogOnce("Animator on '" + GetGameObject().Path() + "': no object '" + track.path + "' for a " +
                    std::string(AnimPropertyName(track.property)) + " track of '" + controller->State(m_state).name +
                    "'");
        } else {
            binding.object = object;
            const char* needs = nullptr;
            binding.component = TargetComponent(*object, track.property, needs);
            binding.needsComponent = needs != nullptr;
            if (binding.needsComponent && !binding.component) {
                LogOnce("Animator on '" + GetGameObject().Path() + "': '" + object->Path() + "' has no " + needs +
                        " for a " + std::string(AnimPropertyName(track.property)) + " track");
            }
        }
        // Pushed for a missing target too; leaving it out would shift the later bindings onto the
        // wrong tracks.
        m_bindings.push_back(binding);
    }
}

// Walks down one level per name: "Row/Button" is the child Button of the child Row. An empty path
// is the animator's own object, and empty parts are skipped, so "Row//Button" and "Row/Button/"
// lead to the same place. Any name without a match ends the walk with nullptr.
GameObject* Animator::FindTarget(const std::string& path) const {
    GameObject* object = &GetGameObject();
    std::size_t start = 0;
    while (object != nullptr && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view name =
            std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (name.empty()) {
            continue;
        }
        GameObject* found = nullptr;
        for (Transform* child : object->GetTransform().Children()) {
            // The first match among children of the same name wins. One being destroyed is passed
            // over so that a replacement of the same name can be found. Whether the child is
            // active isn't asked here.
            if (child->GetGameObject().Name() == name && !child->GetGameObject().IsDestroying()) {
                found = &child->GetGameObject();
                break;
            }
        }
        object = found;
    }
    return object;
}

void Animator::LogOnce(const std::string& message) const {
    // The size is tested before the insert, so the set stops growing at the limit.
    if (m_logged.size() < kMaxLoggedMessages && m_logged.insert(message).second) {
        Log::Error(message);
    }
}

} // namespace sudsy
