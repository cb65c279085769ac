/*
 * Drives a cooker through two phases. First a dish is dragged by means of a floating copy:
 * BeginDragRunObj dresses the copy, DragRunObj moves it, and Drop decides whether the dish lands.
 * Then StoveControl or MixerControl works as a toggle on isStoveOn: one call starts the heat, the
 * sound and the bar and schedules EnableStove, and the next stops them and fires an event from
 * Steps. CheckSwitch comes first in both, so a short array throws before any state changes.
 */
#include "activities/tools/cooker.h"

#include <cmath>
#include <stdexcept>

#include "activities/tools/tool_kit.h"
#include "behaviours/finish_buttons.h"
#include "core/extension_methods.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace sudsy {
namespace {

// The sine stays between -1 and 1, so the mixer moves at most 0.07 from its rest height. At 0.01 s
// the angle is 1.5 radians and the offset about 0.07.
constexpr float kShakeSpeed = 150.0f;
constexpr float kShakeHeight = 0.07f;

} // namespace

void Cooker::Start() {
    if (GameObject* ad = GameObject::Find("housead300x250")) {
        hAd = ad;
        ExtensionMethods::HAdHideAndSetDefaultPos(ad);
    }
    if (GameObject* mixer = mixerP.get()) {
        posY = mixer->GetTransform().Position().y;
    }
}

void Cooker::Update() {
    GameObject* mixer = mixerP.get();
    if (!isStoveOn || !mixer) {
        return;
    }
    glm::vec3 position = mixer->GetTransform().Position();
    // The offset is added to the stored rest height and not to the current one, so the shaking
    // cannot drift.
    position.y = posY + std::sin(static_cast<float>(Time::TimeSinceStart()) * kShakeSpeed) * kShakeHeight;
    mixer->GetTransform().SetPosition(position);
}

void Cooker::EnableDragObj() {
    ExtensionMethods::popUp(dragObj.get(), 0.0f, 1.0f, 1.0f);
    ExtensionMethods::arrowhandAnim(hand.get(), dragObj.get(), targetObj.get(), 1.0f);
}

// A missing runObj throws before curObj is touched, so a failed start leaves no drag behind. The
// original is made transparent, not inactive, and Drop restores its alpha whatever the outcome.
void Cooker::BeginDragRunObj(GameObject* obj) {
    if (!obj) {
        return;
    }
    GameObject* copy = runObj.get();
    if (!copy) {
        throw std::invalid_argument(Type().name + ".runObj is not set");
    }
    ExtensionMethods::HideHand(hand.get());
    curObj = obj;
    curSpr = ExtensionMethods::GetSprite(obj);
    if (ShowsOnCopy(*obj)) {
        ExtensionMethods::SetSprite(copy, curSpr, 100.0f, true);
        ExtensionMethods::setAlpha(obj, 0.0f);
    }
    ExtensionMethods::SetPosition(copy, obj);
    ExtensionMethods::SetRotation(copy, obj);
    ExtensionMethods::SetScale(copy, obj);
    copy->SetActive(true);
}

void Cooker::DragRunObj() {
    ExtensionMethods::getMousePosition(runObj.get());
}

void Cooker::EndDragPlate() {
    Drop(false);
}

void Cooker::Drop(bool offerKnob) {
    GameObject* obj = curObj.get();
    GameObject* copy = runObj.get();
    if (!obj || !copy) {
        return;
    }
    // Cleared at once, so a second end of the same drag finds no object and returns.
    curObj = {};
    GameObject* target = targetObj.get();
    // Measured from the copy, because the original stays where it was during the drag. A distance
    // of 3.9 lands and 4.0 does not.
    const bool landed = target && ExtensionMethods::getDistance(copy, target) < kDropReach;
    if (landed) {
        obj->SetActive(false);
        target->SetActive(true);
        if (auto* sounds = tools::Sounds()) {
            sounds->DropSnd();
        }
    } else if (ShowsOnCopy(*obj)) {
        ExtensionMethods::SetSprite(obj, curSpr, 100.0f, true);
    }
    ExtensionMethods::setAlpha(obj, 1.0f);
    copy->SetActive(false);
    if (landed && offerKnob) {
        EnableStove();
    }
}

// Reached from Drop and, by name, from the delayed Invoke in both controls, so its registration in
// DescribeCooker must keep this exact name.
void Cooker::EnableStove() {
    if (GameObject* progress = loader.get()) {
        progress->SetActive(false);
    }
    ExtensionMethods::SetPositionAndVisible(arrow.get(), btn.get(), true);
}

// An empty btnsprs is allowed and means no picture change; one entry is refused. The step is
// checked only when switching off: with two Steps and step 2 it throws, and the stove is still on.
void Cooker::CheckSwitch(int step) const {
    if (!btnsprs.empty() && btnsprs.size() < 2) {
        throw std::out_of_range(Type().name + ".btnsprs has 1 entries, no index 1");
    }
    if (isStoveOn && (step < 0 || static_cast<std::size_t>(step) >= Steps.size())) {
        throw std::out_of_range(Type().name + ".Steps has " + std::to_string(Steps.size()) + " entries, no index " +
                                std::to_string(step));
    }
}

// The bar grows over kCookTime, the same time as the delay before EnableStove, so it fills as the
// knob is offered again.
void Cooker::RunBar() {
    if (GameObject* progress = loader.get()) {
        progress->SetActive(true);
    }
    ExtensionMethods::SetScale(bar.get(), 0.0f, 1.0f, 1.0f);
    ExtensionMethods::scaleTo(bar.get(), 1.0f, 1.0f, 1.0f, kCookTime);
}

void Cooker::Switched() {
    isStoveOn = !isStoveOn;
    if (GameObject* pointer = arrow.get()) {
        pointer->SetActive(false);
    }
    ExtensionMethods::EnableDrag(btn.get(), false);
    if (auto* sounds = tools::Sounds()) {
        sounds->BtnClickSnd();
    }
}

// Only switching off advances count. From count 0, the first call leaves it at 0, the second fires
// Steps[0] and makes it 1, and the fourth fires Steps[1].
void Cooker::StoveControl() {
    CheckSwitch(count);
    auto* sounds = tools::Sounds();
    if (!isStoveOn) {
        if (GameObject* fry = fryP.get()) {
            fry->SetActive(true);
        }
        Invoke("EnableStove", kCookTime);
        if (!btnsprs.empty()) {
            ExtensionMethods::ChangSprite(btn.get(), btnsprs[1]);
        }
        if (sounds) {
            sounds->PlayParticleSnd(OnSound());
        }
        RunBar();
    } else {
        if (GameObject* fry = fryP.get()) {
            fry->SetActive(false);
        }
        if (sounds) {
            sounds->StopSounds();
        }
        Event& step = Steps[static_cast<std::size_t>(count)];
        ++count;
        if (!btnsprs.empty()) {
            ExtensionMethods::ChangSprite(btn.get(), btnsprs[0]);
        }
        // The stove is off before the step runs, so that a step may offer it again.
        Switched();
        step.Invoke();
        return;
    }
    Switched();
}

// Unlike StoveControl, this leaves count alone and takes its event from MixerStep, so the subclass
// decides which step follows.
void Cooker::MixerControl() {
    CheckSwitch(MixerStep());
    auto* sounds = tools::Sounds();
    if (!isStoveOn) {
        if (sounds) {
            sounds->PlayParticleSnd(OnSound());
        }
        Invoke("EnableStove", kCookTime);
        if (!btnsprs.empty()) {
            ExtensionMethods::ChangSprite(btn.get(), btnsprs[1]);
        }
        if (!mixerItems.empty()) {
            // The last item is the finished mixture. Of three items, 0 and 1 fade out while 2
            // fades in; a single item skips the loop and only fades in.
            for (std::size_t i = 0; i + 1 < mixerItems.size(); ++i) {
                ExtensionMethods::FadeTo(mixerItems[i].get(), 1.0f, 0.0f, kCookTime);
            }
            GameObject* mixture = mixerItems.back().get();
            if (mixture) {
                mixture->SetActive(true);
            }
            ExtensionMethods::FadeTo(mixture, 0.0f, 1.0f, kCookTime);
        }
        RunBar();
        Switched();
        return;
    }
    if (sounds) {
        sounds->StopSounds();
    }
    if (!btnsprs.empty()) {
        ExtensionMethods::ChangSprite(btn.get(), btnsprs[0]);
    }
    Switched();
    Steps[static_cast<std::size_t>(MixerStep())].Invoke();
}

void Cooker::ShowDoneBtn() {
    if (GameObject* done = doneBtn.get()) {
        done->SetActive(true);
    }
    if (auto* sounds = tools::Sounds()) {
        sounds->BtnClickSnd();
    }
}

// hAd comes from Start and stays empty when the scene has no such object.
void Cooker::LevelFinished1() {
    ShowFinishButtons(nextBtn, hAd, moreBtn);
}

} // namespace sudsy
