/*
 * Reveals the controls that end an activity step; nextBtn and moreBtn must be set, while hAd and
 * the sound manager may be absent.
 */
#include "behaviours/finish_buttons.h"

#include "core/settings_manager.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void ShowFinishButtons(const Ref<GameObject>& nextBtn, const Ref<GameObject>& hAd, const Ref<GameObject>& moreBtn) {
    nextBtn->SetActive(true);
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->LevelFinishSnd();
    }
    if (GameObject* ad = hAd.get()) {
        ad->SetActive(true);
    }
    moreBtn->SetActive(true);
}

} // namespace sudsy
