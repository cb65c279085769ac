#pragma once

#include <string>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class LoadSceneControl;
class ParticleSystem;

// The home screen: the activity cards fly in one after another, the title pops up and bobs, the terms panel
// slides in on the very first run, then the cards are locked or opened from "level" and the finished ones
// decorated from "levelFin". Tapping an open card stores the grade and loads "L1".
//
// The per-item arrays (startPoses, animTimes, nextMoveObjDelayies) and the per-card arrays (btns,
// rewParticles) are indexed without cross-checks: a short one stops the intro or the lock pass there.
class HomeManager : public Component {
public:
    static void describe(TypeInfo<HomeManager>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const HomeManager& c, ConfigCheck& check);

    Ref<LoadSceneControl> loadSceneCtrl;
    Ref<GameObject> Title;
    Ref<GameObject> particleP;
    Ref<GameObject> termsPanel;
    Ref<GameObject> termsPanelStartPos;
    bool isTitleAnim = false;
    // One ease curve (easeOutCirc) for every item instead of the home screen's mix.
    bool isMenu = false;
    std::vector<Ref<GameObject>> moveObjs;
    std::vector<Ref<GameObject>> startPoses;
    std::vector<Ref<GameObject>> btns;
    std::vector<Ref<GameObject>> locks;
    std::vector<Ref<GameObject>> showGroup0;
    std::vector<Ref<GameObject>> showGroup1;
    std::vector<Ref<GameObject>> showGroup2;
    std::vector<Ref<GameObject>> showGroup3;
    std::vector<Ref<ParticleSystem>> rewParticles;
    // Seconds (scaled) between the start of item i's flight and the next item's.
    std::vector<float> nextMoveObjDelayies;
    // Seconds of item i's flight.
    std::vector<float> animTimes;
    // Idle sparkles; replaced by the particle systems of particleP's children when particleP is set.
    std::vector<Ref<ParticleSystem>> particles;

    // State, readable for inspection.
    std::string levelStr;
    std::string levelFinishStr;
    std::vector<bool> isLockOpened;
    std::vector<bool> isLevelComplete;
    float posY = 0.0f;
    std::vector<Ref<GameObject>> tempAry;

    void Start() override;
    void Update() override;

    // Stores "Grade" = n and loads "L1" at once.
    void LoadScene(int n);
    // Clears the whole preferences store, then goes to "menu" through loadSceneCtrl's transition.
    void ResetAndLoadMenu();
    // Opens the privacy-policy page in the system browser.
    void LearnMore();

    void AnimateIntro();
    // Completion of item n's flight; the item stays where it arrived.
    void EnableFloating(int n);
    // Plays one idle sparkle, chosen at random.
    void ParticleControl();
    // Re-reads "level" and "levelFin" and applies locks, reveal particles and sounds, and show groups.
    void LockControl();

private:
    Routine IntroRoutine();
    // Reads "level" and shows each card's lock and touch state; `reveal` also plays the open cards' particles and
    // reveal sound.
    void LockCards(bool reveal);
    const std::vector<Ref<GameObject>>& ShowGroup(int card) const;
};

} // namespace sudsy
