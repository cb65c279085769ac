#pragma once

#include <memory>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// A pointing arrow that moves back and forth between where it stands and moveToObj (linear ping-pong, AnimSpeed
// seconds a way), optionally tinted and given arrowSprs[1] when it is enabled. With isOnUpdate the move is asked
// for again every frame (an identical request leaves the running one alone, so it follows a target that moves).
class ArrowAnimate : public Component {
public:
    static void describe(TypeInfo<ArrowAnimate>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const ArrowAnimate& c, ConfigCheck& check);

    Ref<GameObject> moveToObj;
    Ref<GameObject> Arrow;
    bool isAnimate = false;
    bool isColorChange = false;
    bool isOnUpdate = false;
    float AnimSpeed = 0.3f;
    std::vector<std::shared_ptr<Sprite>> arrowSprs;
    Color ArrowColor;

    void OnEnable() override;
    void Update() override;

private:
    void MoveArrow();
};

} // namespace sudsy
