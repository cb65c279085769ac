/*
 * Shows a thought bubble in three stages: start-up draws the word order and records the bubble's
 * scale, ShowDream uses up one position of that order, and a delayed call by name shrinks the
 * bubble again. The order and the position in it are kept in the component, so they carry over
 * from one show to the next. Start has to run before the first show, because the order is empty
 * until then.
 */
#include "behaviours/dream_control.h"

#include "core/extension_methods.h"
#include "platform/log/log.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/util/random.h"

namespace sudsy {

void DreamControl::describe(TypeInfo<DreamControl>& t) {
    t.field("dream", &DreamControl::dream)
        .doc("the thought bubble")
        .field("dreamTxt", &DreamControl::dreamTxt)
        .doc("the label the word goes into")
        .field("words", &DreamControl::words)
        .doc("the words, shown in a random order")
        .field("poses", &DreamControl::poses)
        .doc("Places for the bubble; may be empty (it stays where it is).")
        .method("ShowDream", &DreamControl::ShowDream)
        .method("HideDream", &DreamControl::HideDream)
        .about("A thought bubble: every ShowDream pops it up (easeOutBack, 1 s) with the next word of a random order "
               "drawn once at start, at one of the configured places chosen at random, and shrinks it away 1.4 s later "
               "(easeInBack, 1 s; the bubble stays active at scale 0). The order repeats after the last word.");
}

void DreamControl::Start() {
    // Sized here once: ShowDream tests and wraps by the size of randAry, not by that of words.
    randAry.assign(words.size(), 0);
    ExtensionMethods::GenerateRandArray(randAry, 0);
    if (GameObject* bubble = dream.get()) {
        // Read while the bubble still has its authored scale; HideDream later leaves it at 0, and
        // ShowDream needs this value to restore it.
        dreamScale = bubble->GetTransform().LocalScale().x;
        bubble->SetActive(false);
    }
}

void DreamControl::OnDisable() {
    if (GameObject* bubble = dream.get()) {
        Tween::StopAll(bubble);
    }
}

void DreamControl::ShowDream() {
    GameObject* bubble = dream.get();
    if (!bubble) {
        Log::Info("Dream Not Set");
        return;
    }
    // Before Start, or with no words: there is nothing to say (and count would wrap by zero).
    if (randAry.empty()) {
        Log::Info("Dream Words Not Set");
        return;
    }
    // The label is optional: without it the bubble still pops up and count still advances.
    if (Text* label = dreamTxt.get()) {
        label->text = ConfigAt(words, randAry.at(static_cast<std::size_t>(count)), "DreamControl.words");
    }
    // A tween left from the previous show or hide would go on driving the bubble against the new
    // pop-up.
    if (Tween::Count(bubble) > 0) {
        Tween::StopAll(bubble);
    }
    if (!poses.empty()) {
        GameObject* place = poses.at(static_cast<std::size_t>(Random::Range(0, static_cast<int>(poses.size())))).get();
        ExtensionMethods::SetPosition(bubble, place);
        ExtensionMethods::SetRotation(bubble, place);
    }
    // Undoes the 0 scale of the last hide before the pop-up starts.
    ExtensionMethods::SetScale(bubble, dreamScale);
    ExtensionMethods::DreamShow(bubble);
    // Keeps count a valid index: with 3 words it runs 0, 1, 2, 0.
    count = (count + 1) % static_cast<int>(randAry.size());
    // Looked up by the name registered in describe, so the two must stay in step. The 1.4 s count
    // from the start of the 1 s pop-up, which leaves about 0.4 s at full size.
    Invoke("HideDream", kHideDelay);
}

void DreamControl::HideDream() {
    ExtensionMethods::DreamHide(dream.get());
}

} // namespace sudsy
