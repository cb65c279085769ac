/*
 * Steps an object through a list of sprites, one per accepted click, and reports the end through
 * an event. StartClick opens the step and MyClick advances it; the flag isClickable links the two,
 * so clicks outside a running step do nothing. After the last sprite the state is reset, and the
 * step can be started again.
 */
#include "behaviours/my_click_control.h"

#include "behaviours/finish_buttons.h"
#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void MyClickControl::describe(TypeInfo<MyClickControl>& t) {
    t.field("arrow", &MyClickControl::arrow)
        .field("hand", &MyClickControl::hand)
        .field("nextBtn", &MyClickControl::nextBtn)
        .field("doneBtn", &MyClickControl::doneBtn)
        .field("moreBtn", &MyClickControl::moreBtn)
        .field("hAd", &MyClickControl::hAd)
        .field("defaultStart", &MyClickControl::defaultStart, false)
        .field("isClickable", &MyClickControl::isClickable, false)
        .doc("Whether clicks are accepted (StartClick sets it).")
        .field("sprs", &MyClickControl::sprs)
        .doc("One per click.")
        .field("OnComplete", &MyClickControl::OnComplete)
        .method("StartClick", &MyClickControl::StartClick)
        .method("MyClick", &MyClickControl::MyClick)
        .method("LevelFinished1", &MyClickControl::LevelFinished1)
        .about("A step finished by clicking an object: every accepted click shows the next sprite of sprs on it with "
               "the drop sound; the click that shows the last one hides the arrow, stops accepting clicks, makes the "
               "object untouchable and fires OnComplete.");
}

void MyClickControl::Start() {
    // Comes before StartClick, which makes the object visible and opens the step when defaultStart
    // is set.
    ExtensionMethods::EnableDrag(&GetGameObject(), false);
    if (defaultStart) {
        StartClick();
    }
}

// Leaves count alone, so a call halfway through the list goes on from the sprite reached.
void MyClickControl::StartClick() {
    GameObject& self = GetGameObject();
    self.SetActive(true);
    if (defaultStart) {
        ExtensionMethods::popUp(&self, 0.0f, self.GetTransform().LocalScale().x, 1.0f);
    }
    ExtensionMethods::VisibleObj(&self, true);
    if (GameObject* pointer = arrow.get()) {
        ExtensionMethods::SetPositionAndVisible(pointer, &self, true);
    }
    isClickable = true;
}

void MyClickControl::MyClick() {
    if (!isClickable) {
        return;
    }
    if (GameObject* done = doneBtn.get()) {
        done->SetActive(true);
    }
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->DropSnd();
    }
    // Uses count before it is raised: with 3 sprites the clicks show 0, 1 and 2, and the third
    // raises count to 3, which ends the step. An empty list has no entry even for the first click.
    ExtensionMethods::SetSprite(&GetGameObject(), ConfigAt(sprs, count, "MyClickControl.sprs", "click"), 100.0f, true);
    ++count;
    if (count >= static_cast<int>(sprs.size())) {
        if (GameObject* pointer = arrow.get()) {
            pointer->SetActive(false);
        }
        // The state is reset before OnComplete fires, so that a listener may call StartClick at
        // once; resetting afterwards would close the step it had just opened.
        isClickable = false;
        count = 0;
        ExtensionMethods::EnableDrag(&GetGameObject(), false);
        OnComplete.Invoke();
    }
}

// Not called by MyClick, which just fires OnComplete; it is registered in describe so that an
// event can be bound to it.
void MyClickControl::LevelFinished1() {
    ShowFinishButtons(nextBtn, hAd, moreBtn);
}

} // namespace sudsy
