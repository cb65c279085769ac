#pragma once

#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// The end of an activity step: shows nextBtn, plays the level-finish sound, shows hAd when set and moreBtn.
void ShowFinishButtons(const Ref<GameObject>& nextBtn, const Ref<GameObject>& hAd, const Ref<GameObject>& moreBtn);

} // namespace sudsy
