#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sudsy {

class CarController;

// The race scene's controller: shows the stored track and bike, forwards the pedals and the jump button to the
// bike, counts coins, crashes and lives through the store (so they survive the reload after a crash), and shows
// the pause, game-over and level-complete panels. Stored indices past the arrays, negative lives and a checkpoint
// that names no signal post fall back to the start (logged); without a bike the race does not start.
class LevelManager : public Component {
public:
    static void describe(TypeInfo<LevelManager>& t);
    static Ref<LevelManager> Instance;

    Ref<GameObject> gameOverPanel;
    Ref<GameObject> PausePanel;
    Ref<Text> LifeText;
    std::vector<Ref<GameObject>> backGrounds;
    std::vector<Ref<GameObject>> Bikes;
    std::vector<Ref<GameObject>> bgsSounds;
    Ref<Text> TimeText;
    Ref<Text> GameOverScore;
    Ref<AudioSource> FailedSoound;
    Ref<GameObject> LevelCompletePanel;
    Ref<Text> timer2;
    Ref<Text> score2;
    Ref<AudioSource> WinSound;
    Ref<Text> CoinsText;
    Ref<AudioSource> CoinsSound;

    int TotalLife = 0;
    Ref<GameObject> CurrentBike;
    int coinsCounter = 0;
    std::string timerFormatted;

    void OnEnable() override;
    void Start() override;

    void Acceleration();
    void Brake();
    void ReleaseBrakeGase();
    void jump();
    void Pause();
    void Resume();
    void Replay();
    void Home();
    void Selection();

    void UpdateCoins();
    void GameOver();
    void LevelComplete();

    // "hh:mm:ss" of the scaled time since the scene was loaded.
    static std::string FormatRaceTime(double seconds);
    CarController* Car() const;

private:
    void ChooseBike();
    Routine Retry();
    Routine GameOverRoutine();
    Routine Completion();

    // The reload a crash with lives left waits for; the last life lost meanwhile cancels it.
    std::optional<RoutineId> m_retry;
};

} // namespace sudsy
