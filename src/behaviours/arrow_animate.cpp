/*
 * Sets an arrow moving towards a target object and, if configured, changes its look on enabling.
 * OnEnable applies the tint and sprite, and the move is then requested from one of two places:
 * OnEnable itself, or Update in each frame when isOnUpdate is set. Both go through MoveArrow.
 */
#include "behaviours/arrow_animate.h"

#include "core/extension_methods.h"
#include "platform/data/config_check.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// The defaults given here, such as 0.3 for AnimSpeed, repeat the member initialisers in the
// header, so change both together.
void ArrowAnimate::describe(TypeInfo<ArrowAnimate>& t) {
    t.field("moveToObj", &ArrowAnimate::moveToObj)
        .doc("where the arrow moves to and back from")
        .field("Arrow", &ArrowAnimate::Arrow)
        .doc("the arrow that is tinted and given arrowSprs[1]")
        .field("isAnimate", &ArrowAnimate::isAnimate, false)
        .doc("moves at all")
        .field("isColorChange", &ArrowAnimate::isColorChange, false)
        .doc("tints the arrow with ArrowColor and gives it arrowSprs[1] when enabled")
        .field("isOnUpdate", &ArrowAnimate::isOnUpdate, false)
        .doc("asks for the move every frame, following a target that moves")
        .field("AnimSpeed", &ArrowAnimate::AnimSpeed, 0.3f)
        .doc("seconds a way")
        .field("arrowSprs", &ArrowAnimate::arrowSprs)
        .doc("the arrow sprites; entry 1 is used with isColorChange")
        .field("ArrowColor", &ArrowAnimate::ArrowColor)
        .doc("the tint of isColorChange")
        .about("A pointing arrow that moves back and forth between where it stands and moveToObj (linear ping-pong, "
               "AnimSpeed seconds a way), optionally tinted and given arrowSprs[1] when it is enabled. With isOnUpdate "
               "the move is asked for again every frame (an identical request leaves the running one alone, so it "
               "follows a target that moves).");
}

// Entry 1 is read only under isColorChange, so other arrows may leave the list empty. With it set,
// the list needs at least two sprites, as a single one has only index 0.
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
    // With isOnUpdate the first request is left to Update.
    if (!isOnUpdate) {
        MoveArrow();
    }
}

void ArrowAnimate::Update() {
    if (isOnUpdate) {
        MoveArrow();
    }
}

// Does nothing without an Arrow or with isAnimate off, so both callers can call it
// unconditionally.
void ArrowAnimate::MoveArrow() {
    if (isAnimate && Arrow) {
        ExtensionMethods::moveToLoop(Arrow.get(), Arrow.get(), moveToObj.get(), AnimSpeed);
    }
}

} // namespace sudsy
