/*
 * Turns a successful tool action into a set of tweens that all last fadeTime. Act runs the base
 * action, then shows the results and used-up objects and starts one tween for each, chosen by the
 * scale and fill flags. Fill tweens report back by method name to AnimFillUpdate0 to
 * AnimFillUpdate4, which pass the value on to Fill.
 */
#include "activities/tools/mix_tool_control.h"

#include <string>

#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

// Matches the number of AnimFillUpdate methods; raising it needs another method and its
// registration in describe.
constexpr int kFilledObjects = 5;
// This sound index asks for the drop sound instead of particle sound 2.
constexpr int kDropSoundIndex = 2;

} // namespace

void MixToolControl::describe(TypeInfo<MixToolControl>& t) {
    DescribeAction(t);
    t.field("defaultStart", &MixToolControl::defaultStart)
        .field("isScaleFadeForFadeObj", &MixToolControl::isScaleFadeForFadeObj)
        .field("isScaleFadeForAnimObj", &MixToolControl::isScaleFadeForAnimObj)
        .field("isFillFadeForAnimObj", &MixToolControl::isFillFadeForAnimObj)
        .field("fadeObjs", &MixToolControl::fadeObjs)
        .field("animFadeObjs", &MixToolControl::animFadeObjs)
        .method("AnimFillUpdate0", &MixToolControl::AnimFillUpdate0)
        .method("AnimFillUpdate1", &MixToolControl::AnimFillUpdate1)
        .method("AnimFillUpdate2", &MixToolControl::AnimFillUpdate2)
        .method("AnimFillUpdate3", &MixToolControl::AnimFillUpdate3)
        .method("AnimFillUpdate4", &MixToolControl::AnimFillUpdate4)
        .method("FadeFillUpdate0", &MixToolControl::AnimFillUpdate0)
        .method("FadeFillUpdate1", &MixToolControl::AnimFillUpdate1)
        .method("FadeFillUpdate2", &MixToolControl::AnimFillUpdate2)
        .method("FadeFillUpdate3", &MixToolControl::AnimFillUpdate3)
        .method("FadeFillUpdate4", &MixToolControl::AnimFillUpdate4);
}

void MixToolControl::Start() {
    // The fallback target is set before the base Start runs, so the base already finds endHit
    // filled in.
    if (!endHit && !fadeObjs.empty()) {
        endHit = fadeObjs.front();
    }
    DragToolControlWAnim::Start();
}

// The used-up objects are left alone here, since they are what the player sees before the action.
void MixToolControl::HideResults() {
    ExtensionMethods::Active(animObjs, false);
    ExtensionMethods::Active(fadeObjs, false);
}

void MixToolControl::ActionSound() {
    if (auto* sounds = tools::Sounds()) {
        // With fadeTime 1.5 and soundIndex 4, particle sound 4 plays; a zero fadeTime or a
        // soundIndex of 2 gives the drop sound.
        if (fadeTime != 0.0f && soundIndex != kDropSoundIndex) {
            sounds->PlayParticleSnd(soundIndex);
        } else {
            sounds->DropSnd();
        }
    }
}

void MixToolControl::Act() {
    DragToolControlWAnim::Act();
    ExtensionMethods::Active(fadeObjs, true);
    ExtensionMethods::Active(animFadeObjs, true);
    for (auto& result : fadeObjs) {
        GameObject* obj = result.get();
        if (!obj) {
            continue;
        }
        if (isScaleFadeForFadeObj) {
            // The scale is set to zero first so that the object grows from nothing.
            ExtensionMethods::SetScale(obj, 0.0f);
            ExtensionMethods::scaleTo(obj, 1.0f, 1.0f, 1.0f, fadeTime);
        } else {
            // Full scale is restored first, because an object left at scale zero would stay
            // invisible while it fades in.
            ExtensionMethods::SetScale(obj, 1.0f);
            ExtensionMethods::FadeTo(obj, 0.0f, 1.0f, fadeTime);
        }
    }
    for (std::size_t i = 0; i < animFadeObjs.size(); ++i) {
        GameObject* obj = animFadeObjs[i].get();
        if (!obj) {
            continue;
        }
        ExtensionMethods::SetScale(obj, 1.0f);
        if (isFillFadeForAnimObj) {
            // Index 5 would ask for "AnimFillUpdate5", which is not registered, so later objects
            // get no tween and stay at full scale.
            if (i < kFilledObjects) {
                ExtensionMethods::ValueUpdate(obj, 1.0f, 0.0f, fadeTime, &GetGameObject(),
                                              "AnimFillUpdate" + std::to_string(i));
            }
        } else if (isScaleFadeForAnimObj) {
            ExtensionMethods::scaleTo(obj, 0.0f, 0.0f, 0.0f, fadeTime);
        } else {
            ExtensionMethods::FadeTo(obj, 1.0f, 0.0f, fadeTime);
        }
    }
}

// The index picks the object and v becomes its fill: AnimFillUpdate3(0.25) sets animFadeObjs[3] to
// a quarter.
void MixToolControl::Fill(int index, float v) {
    ExtensionMethods::FillValue(tools::EntryAt(animFadeObjs, index, "MixToolControl.animFadeObjs").get(), v);
}

} // namespace sudsy
