#pragma once

#include <string>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// A level menu: its buttons bob up and down, are locked or opened from "level", and load a configured scene
// each. levelNames and the float state are indexed by button without cross-checks.
class MenuManager : public Component {
public:
    static void describe(TypeInfo<MenuManager>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const MenuManager& c, ConfigCheck& check);

    bool isAnimationOn = false;
    // Each button starts its bob in a random direction; otherwise odd buttons go up first, even ones down.
    bool isAnimationRandomMode = false;
    std::vector<std::string> levelNames;
    std::vector<Ref<GameObject>> btns;
    std::vector<Ref<GameObject>> locks;

    // State, readable for inspection.
    std::string levelStr;
    std::vector<bool> isLockOpened;
    // Per button: resting world y, bob amplitude (world units), direction (+1 or -1), bobbing on.
    std::vector<float> posY;
    std::vector<float> randRanges;
    std::vector<float> randSpeeds;
    std::vector<bool> isReached;

    void Start() override;
    void Update() override;

    // Stops button n's bob, plays the click and loads levelNames[n] 0.3 s later.
    void LoadLevel(int n);
    // Re-reads "level": open buttons lose their lock and take touches, locked ones the reverse.
    void LockControl();

private:
    Routine FloatSetup();
    Routine LoadAfterClick(std::string scene);
};

} // namespace sudsy
