#pragma once

#include <string>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// A row of targets opened one by one, kept in its own level string under the preference key levelMode
// (created as "100000": six targets, the first open). locks and btns have one entry per character.
class TargetManager : public Component {
public:
    static void describe(TypeInfo<TargetManager>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const TargetManager& c, ConfigCheck& check);

    std::string levelMode;
    std::vector<Ref<GameObject>> locks;
    std::vector<Ref<GameObject>> btns;
    // When used, two entries: the message while targets remain, the message after a target is completed.
    std::vector<Ref<GameObject>> texts;

    // State, readable for inspection: the target string read when it started and its flags.
    std::string levelStr;
    std::vector<bool> lockBools;

    void Start() override;

    // Opens the first locked target, swaps the messages, shows this panel; the locks follow 0.3 s later.
    void LevelEndCheck();
    // Makes this panel invisible and untouchable.
    void HidePop();
    // Re-reads the target string into the locks and buttons.
    void Dolock();
};

} // namespace sudsy
