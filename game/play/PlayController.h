#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/app/StageController.h"
#include "game/play/Game_Status.h"

namespace engine {
class AudioSource;
class GameObject;
class Template;
class Transform;
struct Sprite;
}  // namespace engine

namespace quenvale {

class BallsManager;
class Canon;
class EndlessSpawnBall;
class EffectController;
class FrameGame;
class GameState;
class PlayUI;
class MenuUI;

/// The stage controller of the scene "Play" and the hub of a game: the play state, the scenery,
/// starting a level, and what happens when a run is won or lost.
class PlayController : public StageController {
public:
    static constexpr const char* _SCRIPT_NAME = "[PlayController] --> ";

    engine::Ref<quenvale::FrameGame> FrameGame;
    engine::Ref<quenvale::BallsManager> BallsManager;
    engine::Ref<quenvale::EndlessSpawnBall> EndlessSpawnBall;
    engine::Ref<engine::Transform> CanonParent;
    engine::Ref<engine::Transform> BackgroundParent;
    engine::Ref<engine::GameObject> Shield;
    engine::Ref<engine::GameObject> Background;
    engine::Ref<quenvale::Canon> Canon;
    engine::Ref<quenvale::EffectController> EffectController;
    engine::Ref<quenvale::PlayUI> PlayUI;
    /// The main menu, shown whenever no run is going on.
    engine::Ref<quenvale::MenuUI> MenuUI;

private:
    engine::Ref<quenvale::GameState> _currentGameState;

public:
    Game_Status GameStatus = Game_Status::START;

private:
    bool _secondChance = false;

public:
    std::int32_t CurrentCoin = 0;
    std::vector<const engine::Template*> CanonPrefabs;
    std::vector<const engine::Template*> BackgroundPrefabs;
    std::vector<const engine::Template*> BossPrefabs;
    std::vector<std::shared_ptr<const engine::Sprite>> BulletSprites;
    std::shared_ptr<const engine::Sprite> BallSprite;
    std::shared_ptr<const engine::Sprite> BulletSprite;
    bool BossFighting = false;

private:
    float _timePlay = 0.0f;

public:
    std::int32_t CountPlay = 0;
    bool Tutorial = false;
    /// Survival mode chosen for the next run instead of level mode; every play stage starts in
    /// level mode.
    bool SurvivalMode = false;

private:
    std::int32_t _backgroundId = 0;

public:
    engine::Ref<engine::AudioSource> Gun;

    void StartGame();
    void SetGameStatus(Game_Status status);
    void SetBackground(std::int32_t id);
    void SetCanon(std::int32_t id);
    void CheckSpriteBullet();
    void SetLevelStat(std::int32_t maxBall);
    void CheckAvaiableCanon();
    void NextLevel();
    void GameOver();
    void PauseGame();
    void ResumeGame();
    /// Continues the lost run after the second-chance video: the cannon is shielded for a while.
    void SecondChance();
    void ContinueGameOver();
    void SavePlayData();
    /// Offers the idle earnings and the daily reward when they are due; never during a run.
    void CheckOfflineEarn();
    /// A new calendar day's reward is due: never collected, or last shown on another local date.
    bool DailyRewardAvailable() const;

    std::int32_t BackgroundId() const { return _backgroundId; }

    /// The play controller of the loaded play stage, or null. Remembered until its object goes,
    /// then looked up again (the HUD asks every frame).
    static PlayController* Current();

    void Start() override;
    void Update() override;
    void OnStageOpen() override;
    void OnStageClose() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    inline static engine::Ref<PlayController> _current;

    engine::Routine IeNextLevel();
    bool OfferSecondChance();
    void SetRandomBackground();
};

}  // namespace quenvale
