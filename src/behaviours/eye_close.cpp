#include "behaviours/eye_close.h"

#include "platform/scene/game_object.h"

namespace sudsy {

void EyeClose::describe(TypeInfo<EyeClose>& t) {
    t.field("closeEye", &EyeClose::closeEye).method("CloseEye", &EyeClose::CloseEye);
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
    if (GameObject* eyes = closeEye.get()) {
        eyes->SetActive(false);
    }
    StartCoroutine("CloseEye");
}

} // namespace sudsy
