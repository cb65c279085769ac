/*
 * Blinks by toggling one object from a routine that waits, shows it, waits, hides it and then
 * starts itself again by its registered name.
 */
#include "behaviours/eye_close.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void EyeClose::describe(TypeInfo<EyeClose>& t) {
    t.field("closeEye", &EyeClose::closeEye)
        .method("CloseEye", &EyeClose::CloseEye)
        .doc("The routine started by this name: 2 s open, 0.4 s shut, then itself again by name.")
        .about("A fixed-rhythm blink: the closed-eyes object shows for 0.4 s in every 2.4 s, for as long as the "
               "component runs.");
}

void EyeClose::Start() {
    StartCoroutine("CloseEye");
}

Routine EyeClose::CloseEye() {
    co_await WaitForSeconds{kOpenSeconds};
    if (GameObject* eyes = closeEye.get()) {
        eyes->SetActive(true);
    }
    co_await WaitForSeconds{kShutSeconds};
    // Fetched again after the wait, since the object may have gone during those 0.4 s.
    if (GameObject* eyes = closeEye.get()) {
        eyes->SetActive(false);
    }
    // This run ends right after starting the next, so the runs do not pile up.
    StartCoroutine("CloseEye");
}

} // namespace sudsy
