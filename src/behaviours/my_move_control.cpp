/*
 * Carries an object between two places and fires an event on arrival. StartMove hands the travel
 * to a tween together with the name of the method to call at the end, and that method passes the
 * arrival on to the listeners.
 */
#include "behaviours/my_move_control.h"

#include "behaviours/finish_buttons.h"
#include "core/extension_methods.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

// The cast selects the Invoke without arguments, because Component has one of the same name that
// takes a method name and a delay.
void MyMoveControl::describe(TypeInfo<MyMoveControl>& t) {
    t.field("nextBtn", &MyMoveControl::nextBtn)
        .field("moreBtn", &MyMoveControl::moreBtn)
        .field("doneBtn", &MyMoveControl::doneBtn)
        .field("hAd", &MyMoveControl::hAd)
        .field("startPos", &MyMoveControl::startPos)
        .field("endPos", &MyMoveControl::endPos)
        .field("defaultStart", &MyMoveControl::defaultStart, false)
        .field("myId", &MyMoveControl::myId, 0)
        .field("time", &MyMoveControl::time, 1.0f)
        .field("OnComplete", &MyMoveControl::OnComplete)
        .method("StartMove", &MyMoveControl::StartMove)
        .method("Invoke", static_cast<void (MyMoveControl::*)()>(&MyMoveControl::Invoke))
        .doc("The move's completion, called by this name: fires OnComplete.")
        .method("LevelFinished1", &MyMoveControl::LevelFinished1)
        .about("A step finished by a move: the object travels from startPos to endPos in `time` seconds (linear), then "
               "OnComplete fires.");
}

void MyMoveControl::Start() {
    if (defaultStart) {
        StartMove();
    }
}

void MyMoveControl::StartMove() {
    // The object is passed twice, as the thing to move and as the receiver of the closing call;
    // the string must match the name registered in describe, or OnComplete would not fire.
    ExtensionMethods::moveTo(&GetGameObject(), startPos.get(), endPos.get(), time, &GetGameObject(), "Invoke");
}

void MyMoveControl::Invoke() {
    OnComplete.Invoke();
}

void MyMoveControl::LevelFinished1() {
    ShowFinishButtons(nextBtn, hAd, moreBtn);
}

} // namespace sudsy
