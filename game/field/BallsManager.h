#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/app/BaseController.h"

namespace quenvale {

class PlayController;

/// One timed ball of an authored level; kept for the record format, nothing builds them.
struct BallInfo {
    float TimeAppear = 0.0f;
    std::int32_t Hearth = 0;
    std::int32_t Size = 0;
};

struct LevelInfo {
    std::int32_t Index = 0;
    std::vector<BallInfo> BallInfos;
};

/// Computes a level's ball schedule from the level number and the cannon's upgrades, then
/// releases the scheduled balls one by one while the field is not crowded.
class BallsManager : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[BallsManager] --> ";

    engine::Ref<quenvale::PlayController> PlayController;

private:
    std::int32_t _currentLevel = 0;
    std::vector<std::int32_t> _normalSpawnBall;
    std::array<std::int32_t, 2> _smallBallNumber = {1, 3};
    std::array<std::int32_t, 2> _bigBallNumber = {7, 15};

public:
    std::int32_t NumberOfBallToSpawn = 0;
    std::int32_t CurrentBallIndex = 1;
    float waitTime = 3.5f;

private:
    float _currentDamage = 0.0f;
    std::int32_t _currentBulletPerSecond = 0;
    std::int32_t _difficultNumber = 8;
    float _t1 = 0.0f;
    float _t2 = 0.0f;

public:
    inline static std::int32_t CurrentBall = 0;
    inline static std::int32_t TotalBallInLevel = 0;

    void Spawn();
    void SetLevelStats();
    void SpawnFormSpawner(std::int32_t min, std::int32_t max, std::int32_t size);

    /// The level's schedule of ball codes (1, 3, 7 or 15).
    const std::vector<std::int32_t>& Schedule() const { return _normalSpawnBall; }
    float HitPointFactor() const { return _t2; }
    /// The upper hit-point bound of the next release with the current figures and factor.
    std::int32_t MaxHpForRelease() const;
    /// The ball size released for a ball code.
    static std::int32_t SizeForCode(std::int32_t code);

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine SpawnBall();
    void UpdateHitPointFactor();
};

}  // namespace quenvale
