#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/animation_clip.h"

namespace sudsy {

struct AnimatorTransition {
    // Index of the state it goes to.
    int target = 0;
    // Index into AnimatorController::Triggers(); -1 for a transition at the end of the clip alone.
    int trigger = -1;
    // Normalised time of the source state from which it may go (1 = the end of the first cycle); < 0: any time.
    float exitTime = -1.0f;
    // Normalised time at which the target state starts.
    float offset = 0.0f;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    // Multiplies the animator's speed.
    float speed = 1.0f;
    // Tried in order; the first whose condition holds is taken.
    std::vector<AnimatorTransition> transitions;

    // Seconds of one cycle, the unit of normalised time: the clip's length, or 1 for a state with an empty clip.
    float Length() const { return clip.length > 0.0f ? clip.length : 1.0f; }
};

// A state machine for Animators, read from a controller file (docs/animation.md): named states, each with a clip
// of key-framed tracks, and transitions on triggers or at exit times. Immutable once read; animators share it.
class AnimatorController {
public:
    // Reads a controller document. Every problem is added to `problems` as "where: what" (for example
    // "states[1].transitions[0]: no state 'Shut'"); nullptr when there is any. Sprite keys are loaded (or, with
    // validateOnly, checked) through the sprite field codec, from `assetRoot`.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& document, std::string name,
                                                              const std::filesystem::path& assetRoot, bool validateOnly,
                                                              std::vector<std::string>& problems);
    // The same for the text of a controller file; text past ReaderLimits' controller figures is refused whole.
    static std::shared_ptr<const AnimatorController> FromText(std::string_view text, std::string name,
                                                              const std::filesystem::path& assetRoot, bool validateOnly,
                                                              std::vector<std::string>& problems);
    // Reads the file `assetPath` names under `assetRoot` (relative paths may not leave it; absolute ones are taken
    // as they are). A missing or unreadable file, malformed JSON or a bad controller add problems.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& assetPath,
                                                              const std::filesystem::path& assetRoot, bool validateOnly,
                                                              std::vector<std::string>& problems);

    // The asset path it was read from (or the name given).
    const std::string& Name() const { return m_name; }
    const std::vector<AnimatorState>& States() const { return m_states; }
    const AnimatorState& State(int index) const { return m_states.at(static_cast<std::size_t>(index)); }
    int DefaultState() const { return m_defaultState; }
    // Transitions taken from whichever state is playing (trigger transitions only), before the state's own.
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return m_anyState; }
    // Every trigger a transition uses, in order of first use.
    const std::vector<std::string>& Triggers() const { return m_triggers; }

    // -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;

private:
    friend class ControllerReader;

    std::string m_name;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_anyState;
    std::vector<std::string> m_triggers;
    int m_defaultState = 0;
};

} // namespace sudsy
