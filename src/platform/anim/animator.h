#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

template <class T> class TypeInfo;

struct AnimatorStateInfo {
    // Empty without a controller.
    std::string name;
    // Seconds of the state so far / its length: 0 at its start, 1 at the end of its first cycle, and on past 1
    // (a state played once holds its last pose meanwhile).
    float normalizedTime = 0.0f;
    // Seconds of one cycle.
    float length = 0.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Plays the states of an animator controller on its object and the objects below it (one layer, layer 0).
//
// Every frame in the Animate phase (scaled time, or real time with `unscaledTime`), while enabled and active:
// first at most one trigger transition (from any state, then the playing state's own, in file order; the trigger
// is used up), then the state's time advances by delta time * `speed` * the state's speed, taking transitions at
// their exit times on the way (the rest of the frame's time carries into the next state), and then the pose of the
// playing state is written to its targets. Transitions are immediate (no cross-fade). Properties the playing clip
// has no track for keep their values.
//
// Disabling the component freezes the pose where it is; enabling it again resumes. Deactivating its object and
// activating it again starts the default state afresh with no trigger set, as when it first woke.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    bool unscaledTime = false;

    static void describe(TypeInfo<Animator>& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The state `stateName` from normalised time 0 on layer 0, at once (its pose is written in the next Animate).
    // An unknown state logs once and changes nothing.
    void Play(const std::string& stateName);
    // Layer 0 (or -1, the same) only; normalizedTime 0 is the state's start, 1 the end of its first cycle.
    void Play(const std::string& stateName, int layer, float normalizedTime);
    // Sets a trigger until a transition uses it or ResetTrigger clears it. Unknown names log once.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(std::string_view name) const;

    bool HasState(std::string_view stateName) const;
    // The playing state's name; empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    float NormalizedTime() const;
    // Layer 0 (or -1); other layers log once and read as empty.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // One frame of `deltaTime` seconds (before `speed`), as the animation service runs it; then writes the pose.
    void Advance(float deltaTime);
    // Writes the pose of the playing state at its current time to its targets.
    void ApplyPose();

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> component;
        // The property lives on a component (a CanvasGroup, an Image ...), not on the object's transform.
        bool needsComponent = false;
    };

    // Starts the controller's default state when the controller is new (or was replaced through the field).
    bool EnsureController();
    void Restart();
    void EnterState(int state, float normalizedTime);
    bool TakeTriggerTransition();
    void AdvanceTime(float clipSeconds);
    void Bind();
    GameObject* FindTarget(const std::string& path) const;
    // Logs a misuse once per animator and message.
    void LogOnce(const std::string& message) const;

    friend class AnimationService;
    int m_serviceSlot = -1;

    const AnimatorController* m_activeController = nullptr;
    int m_state = -1;
    float m_time = 0.0f;
    std::vector<bool> m_triggers;
    bool m_restartOnEnable = false;
    // Targets of the playing state's tracks, by track.
    std::vector<Binding> m_bindings;
    int m_boundState = -1;
    mutable std::set<std::string, std::less<>> m_logged;
};

} // namespace sudsy
