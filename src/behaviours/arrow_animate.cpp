#include "behaviours/arrow_animate.h"

#include "core/extension_methods.h"
#include "platform/data/config_check.h"
#include "platform/reflect/config_index.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void ArrowAnimate::describe(TypeInfo<ArrowAnimate>& t) {
    t.field("moveToObj", &ArrowAnimate::moveToObj)
        .field("Arrow", &ArrowAnimate::Arrow)
        .field("isAnimate", &ArrowAnimate::isAnimate, false)
        .field("isColorChange", &ArrowAnimate::isColorChange, false)
        .field("isOnUpdate", &ArrowAnimate::isOnUpdate, false)
        .field("AnimSpeed", &ArrowAnimate::AnimSpeed, 0.3f)
        .field("arrowSprs", &ArrowAnimate::arrowSprs)
        .field("ArrowColor", &ArrowAnimate::ArrowColor)
        .about("A pointing arrow that moves back and forth between where it stands and moveToObj (linear ping-pong, "
               "AnimSpeed seconds a way), optionally tinted and given arrowSprs[1] when it is enabled. With isOnUpdate "
               "the move is asked for again every frame (an identical request leaves the running one alone, so it "
               "follows a target that moves).");
}

void ArrowAnimate::validate(const ArrowAnimate& c, ConfigCheck& check) {
    if (c.isColorChange) {
        check.Index("arrowSprs", "index", 1, {}, c.arrowSprs.size());
    }
}

void ArrowAnimate::OnEnable() {
    if (isColorChange) {
        ExtensionMethods::SetColor(Arrow.get(), ArrowColor);
        ExtensionMethods::SetSprite(Arrow.get(), ConfigAt(arrowSprs, 1, "ArrowAnimate.arrowSprs"), 100.0f, true);
    }
    if (!isOnUpdate) {
        MoveArrow();
    }
}

void ArrowAnimate::Update() {
    if (isOnUpdate) {
        MoveArrow();
    }
}

void ArrowAnimate::MoveArrow() {
    if (isAnimate && Arrow) {
        ExtensionMethods::moveToLoop(Arrow.get(), Arrow.get(), moveToObj.get(), AnimSpeed);
    }
}

} // namespace sudsy
