/*
 * Runs a race from the loading of its scene to its end panel. The preference store carries the
 * state across reloads: Start reads the bike, track, checkpoint, lives and coins from it, and a
 * crash or a coin writes its count back at once. Pedals and jump reach the bike through one lookup
 * that may find none. A crash with lives left reloads the scene, while the last one ends the race.
 * Both end panels open after a wait in real time, because the game clock is stopped first.
 */
#include "race/level_manager.h"

#include <cstdio>

#include "ads/admob_manager.h"
#include "core/coin_total.h"
#include "core/pref_keys.h"
#include "platform/ads/vexa_ads.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "race/car_controller.h"

namespace sudsy {
namespace {

// The stored index when it names an entry of `list`, else 0 (logged).
template <class T> int StoredIndex(const char* key, const std::vector<T>& list, const char* what) {
    const int stored = Prefs::GetInt(key, 0);
    // With three entries, 0 to 2 pass, while 3 or -1 is logged and becomes 0.
    if (stored >= 0 && stored < static_cast<int>(list.size())) {
        return stored;
    }
    Log::Error(std::string("LevelManager: stored ") + key + " " + std::to_string(stored) + " names no " + what +
               " (there are " + std::to_string(list.size()) + "); using 0");
    // An empty list also gives 0, which names no entry there, so callers must check the size
    // before indexing.
    return 0;
}

// Labels are optional: one that is not set is skipped, as are the objects in Activate below.
void Show(const Ref<Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

void Activate(const Ref<GameObject>& object) {
    if (object) {
        object->SetActive(true);
    }
}

} // namespace

Ref<LevelManager> LevelManager::Instance;

void LevelManager::describe(TypeInfo<LevelManager>& t) {
    t.field("gameOverPanel", &LevelManager::gameOverPanel)
        .field("PausePanel", &LevelManager::PausePanel)
        .field("LifeText", &LevelManager::LifeText)
        .field("backGrounds", &LevelManager::backGrounds)
        .field("Bikes", &LevelManager::Bikes)
        .field("bgsSounds", &LevelManager::bgsSounds)
        .field("TimeText", &LevelManager::TimeText)
        .field("GameOverScore", &LevelManager::GameOverScore)
        .field("FailedSoound", &LevelManager::FailedSoound)
        .field("LevelCompletePanel", &LevelManager::LevelCompletePanel)
        .field("timer2", &LevelManager::timer2)
        .field("score2", &LevelManager::score2)
        .field("WinSound", &LevelManager::WinSound)
        .field("CoinsText", &LevelManager::CoinsText)
        .field("CoinsSound", &LevelManager::CoinsSound)
        .method("Acceleration", &LevelManager::Acceleration)
        .method("Brake", &LevelManager::Brake)
        .method("ReleaseBrakeGase", &LevelManager::ReleaseBrakeGase)
        .method("jump", &LevelManager::jump)
        .method("Pause", &LevelManager::Pause)
        .method("Resume", &LevelManager::Resume)
        .method("Replay", &LevelManager::Replay)
        .method("Home", &LevelManager::Home)
        .method("Selection", &LevelManager::Selection)
        .method("UpdateCoins", &LevelManager::UpdateCoins)
        .method("GameOver", &LevelManager::GameOver)
        .method("LevelComplete", &LevelManager::LevelComplete);
}

// Runs from OnEnable and again from Start; with the stored number unchanged, the second call picks
// the same bike. If none can be chosen, CurrentBike is left null, which Start and Car test before
// using it.
void LevelManager::ChooseBike() {
    if (Bikes.empty()) {
        Log::Error("LevelManager: no bikes set; the race cannot start");
        CurrentBike = nullptr;
        return;
    }
    CurrentBike = Bikes[static_cast<std::size_t>(StoredIndex(PrefKeys::kBikeNumber, Bikes, "bike"))];
    if (!CurrentBike) {
        Log::Error("LevelManager: the stored bike is not set; the race cannot start");
        return;
    }
    // The other bikes are not switched off here, so they have to be inactive in the scene already.
    CurrentBike->SetActive(true);
}

void LevelManager::OnEnable() {
    ChooseBike();
}

void LevelManager::Start() {
    Instance = this;
    Time::SetTimeScale(1.0f);
    if (AdMobManager::Instance) {
        AdMobManager::Instance->ShowBannerAd();
    }
    if (!backGrounds.empty() || !bgsSounds.empty()) {
        // The index is checked against the backgrounds, or against the sounds if there are no
        // backgrounds. The other list may be shorter, so both are tested again below: with four
        // backgrounds, two sounds and a stored 3, the background shows without a sound.
        const int track = StoredIndex(PrefKeys::kBgNumber, backGrounds.empty() ? bgsSounds : backGrounds, "track");
        if (track < static_cast<int>(bgsSounds.size())) {
            Activate(bgsSounds[static_cast<std::size_t>(track)]);
        }
        if (track < static_cast<int>(backGrounds.size())) {
            Activate(backGrounds[static_cast<std::size_t>(track)]);
        }
    }
    ChooseBike();
    if (CurrentBike) {
        glm::vec3 checkpoint(Prefs::GetFloat(PrefKeys::kCheckpointX, 0.0f),
                             Prefs::GetFloat(PrefKeys::kCheckpointY, 0.0f),
                             Prefs::GetFloat(PrefKeys::kCheckpointZ, 0.0f));
        // All zeros stand for no checkpoint, which is also what Replay stores; the bike then
        // starts at (0, 1, 0).
        if (checkpoint != glm::vec3(0.0f)) {
            bool named = false;
            for (GameObject* post : GameObject::FindGameObjectsWithTag("signal")) {
                // The match allows a distance under 0.01 instead of asking for equal coordinates.
                // A position with no post that near is dropped, so the bike is not placed at a
                // spot this track does not have.
                named = named || glm::length(post->GetTransform().Position() - checkpoint) < 0.01f;
            }
            if (!named) {
                Log::Error("LevelManager: the stored checkpoint names no signal post; starting from the start");
                checkpoint = glm::vec3(0.0f);
            }
        }
        // Places the bike one unit above the checkpoint, so (120, 3, 0) becomes (120, 4, 0), and
        // sets it upright whatever its rotation was.
        CurrentBike->GetTransform().SetPosition(checkpoint + glm::vec3(0.0f, 1.0f, 0.0f));
        CurrentBike->GetTransform().SetEulerAngles(glm::vec3(0.0f));
    }
    // The start mark makes this happen once. Without it, every reload after a crash would hand out
    // three lives again.
    if (Prefs::GetInt(PrefKeys::kStart, 0) == 0) {
        Prefs::SetInt(PrefKeys::kTotalLife, 3);
        Prefs::SetInt(PrefKeys::kStart, 1);
    }
    TotalLife = Prefs::GetInt(PrefKeys::kTotalLife, 3);
    if (TotalLife < 0) {
        Log::Error("LevelManager: stored lives " + std::to_string(TotalLife) + " are negative; using 3");
        TotalLife = 3;
        Prefs::SetInt(PrefKeys::kTotalLife, 3);
    }
    Show(LifeText, std::to_string(TotalLife));
    // The count goes on from the store after a crash; a negative stored value counts as 0.
    coinsCounter = std::max(Prefs::GetInt(PrefKeys::kCoins, 0), 0);
    Show(CoinsText, std::to_string(coinsCounter));
}

// The controller sits on the bike's first child, not on the bike itself. The result is null
// without a bike, a child or a controller, so the pedal and jump calls test it first.
CarController* LevelManager::Car() const {
    if (!CurrentBike || CurrentBike->GetTransform().ChildCount() == 0) {
        return nullptr;
    }
    return CurrentBike->GetTransform().GetChild(0)->GetGameObject().GetComponent<CarController>();
}

void LevelManager::Acceleration() {
    if (CarController* car = Car()) {
        car->Acceleration();
    }
}

void LevelManager::Brake() {
    if (CarController* car = Car()) {
        car->Brake();
    }
}

void LevelManager::ReleaseBrakeGase() {
    if (CarController* car = Car()) {
        car->GasBrakeRelease();
    }
}

void LevelManager::jump() {
    if (CarController* car = Car()) {
        car->Jump();
    }
}

void LevelManager::Pause() {
    if (VexaAds::Instance().IsReady(VexaAds::kDefaultPlacement)) {
        VexaAds::Instance().Show();
    }
    // The ways out of the pause, Resume, Replay, Home and Selection, each set the scale back to 1.
    Time::SetTimeScale(0.0f);
    Activate(PausePanel);
}

void LevelManager::Resume() {
    Time::SetTimeScale(1.0f);
    if (PausePanel) {
        PausePanel->SetActive(false);
    }
}

void LevelManager::Replay() {
    Time::SetTimeScale(1.0f);
    // Lives, race coins and checkpoint must be reset before the load, because the new scene's
    // Start reads them from the store. The sum kept by CoinTotal is left alone.
    Prefs::SetInt(PrefKeys::kTotalLife, 3);
    Prefs::SetInt(PrefKeys::kCoins, 0);
    Prefs::SetFloat(PrefKeys::kCheckpointX, 0.0f);
    Prefs::SetFloat(PrefKeys::kCheckpointY, 0.0f);
    Prefs::SetFloat(PrefKeys::kCheckpointZ, 0.0f);
    Show(LifeText, "3");
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void LevelManager::Home() {
    Time::SetTimeScale(1.0f);
    SceneManager::LoadScene("menu");
}

void LevelManager::Selection() {
    Time::SetTimeScale(1.0f);
    SceneManager::LoadScene("Selection");
}

void LevelManager::UpdateCoins() {
    if (CoinsSound) {
        CoinsSound->Play();
    }
    // A coin counts twice over: in this race's count, which Replay sets back to 0, and in the
    // running total, which it does not touch.
    ++coinsCounter;
    CoinTotal::Add(1);
    Show(CoinsText, std::to_string(coinsCounter));
    Prefs::SetInt(PrefKeys::kCoins, coinsCounter);
}

void LevelManager::GameOver() {
    // The lower count is stored before any reload, so the next Start sees it: 3 becomes 2 and
    // leads to a retry, 1 becomes 0 and ends the race.
    TotalLife = Prefs::GetInt(PrefKeys::kTotalLife, 3) - 1;
    Show(LifeText, std::to_string(TotalLife));
    Prefs::SetInt(PrefKeys::kTotalLife, TotalLife);
    if (TotalLife >= 1) {
        m_retry = StartCoroutine(Retry());
        return;
    }
    // A crash while the race waits to reload after the one before: the race is over, and the reload must not
    // start it again with no lives left.
    if (m_retry) {
        StopCoroutine(*m_retry);
        m_retry.reset();
    }
    StartCoroutine(GameOverRoutine());
}

Routine LevelManager::Retry() {
    co_await WaitForSecondsRealtime{1.0f};
    // Loading the same scene runs Start again, which puts the bike at the stored checkpoint with
    // the lives that remain.
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

Routine LevelManager::GameOverRoutine() {
    if (FailedSoound) {
        FailedSoound->Play();
    }
    // From here scaled time stands still, so the wait below has to count real seconds or it would
    // not end.
    Time::SetTimeScale(0.0f);
    // Shows 0 whatever the count is, since one more crash after the last life would make it -1.
    Show(LifeText, "0");
    co_await WaitForSecondsRealtime{2.0f};
    Activate(gameOverPanel);
    Show(LifeText, "0");
    // This is scaled time, so the two seconds waited above add nothing to the result.
    timerFormatted = FormatRaceTime(Time::TimeSinceSceneLoad());
    Show(TimeText, timerFormatted);
    Show(GameOverScore, std::to_string(coinsCounter));
}

void LevelManager::LevelComplete() {
    if (WinSound) {
        WinSound->Play();
    }
    // The time and coins are written while the panel is still closed; Completion then stops the
    // clock and opens it two real seconds later.
    timerFormatted = FormatRaceTime(Time::TimeSinceSceneLoad());
    Show(timer2, timerFormatted);
    Show(score2, std::to_string(coinsCounter));
    StartCoroutine(Completion());
}

Routine LevelManager::Completion() {
    Time::SetTimeScale(0.0f);
    co_await WaitForSecondsRealtime{2.0f};
    Activate(LevelCompletePanel);
}

std::string LevelManager::FormatRaceTime(double seconds) {
    // Fractions are cut off and a negative time counts as 0. For 3725.9 the total is 3725, giving
    // 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    const long total = seconds > 0.0 ? static_cast<long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, (total / 60) % 60, total % 60);
    return text;
}

} // namespace sudsy
