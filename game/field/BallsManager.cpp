/*
 * Builds the list of balls for a level and releases them over time. Spawn returns to the start of
 * the list, lets SetLevelStats draw the schedule, stops older routines and starts SpawnBall, which
 * waits, releases at most one ball through the playfield and starts itself again until the
 * schedule is used up. SetLevelStats also copies the level and the cannon's figures from the saved
 * game, so it has to run before the hit points of a release are worked out.
 */
#include "game/field/BallsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/NumberCast.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"

namespace quenvale {

namespace {

constexpr float kFirstReleaseDelay = 1.5f;

std::int32_t DrawFrom(const std::array<std::int32_t, 2>& codes) {
    return codes[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(codes.size())))];
}

}  // namespace

void BallsManager::Start() { _difficultNumber = 8; }

// The count is static and outlives this object, so it is cleared here.
void BallsManager::OnDisable() { CurrentBall = 0; }

void BallsManager::Spawn() {
    CurrentBallIndex = 0;
    SetLevelStats();
    stopAllRoutines();
    startRoutine(SpawnBall());
}

void BallsManager::SetLevelStats() {
    const DataGame& data = Preference::Instance().DataGame;
    const std::int32_t c = data.CurrentLevel;
    _currentDamage = data.FirePower;
    _currentBulletPerSecond = data.FireSpeed;
    _currentLevel = c + 1;
    waitTime = c == 0 ? 2.5f : c == 1 ? 3.0f : 3.5f;

    // A negative level from a damaged record still gives a schedule of 5 to 14 balls.
    const std::int32_t count = ((_currentLevel % 10) + 10) % 10 + 5;
    NumberOfBallToSpawn = count;
    _normalSpawnBall.assign(static_cast<std::size_t>(count), 0);
    TotalBallInLevel = 0;
    // Even places get a small ball; odd ones stay 0 and are filled with a big one below.
    for (std::size_t i = 0; i < _normalSpawnBall.size(); i += 2) _normalSpawnBall[i] = DrawFrom(_smallBallNumber);
    for (std::int32_t& code : _normalSpawnBall) {
        if (code == 0) code = _currentLevel < 4 ? 7 : DrawFrom(_bigBallNumber);
        // A code is the number of balls one release yields in total: a 7 is 1 ball, then 2, then
        // 4. FrameGame counts the same way in CurrentBall.
        TotalBallInLevel += code;
    }
    CurrentBall = 0;
    engine::Log::debug(std::string(_SCRIPT_NAME) + "SetLevelStats(): level " + std::to_string(_currentLevel) + ", " +
                       std::to_string(count) + " balls, " + std::to_string(TotalBallInLevel) + " in all");
}

void BallsManager::UpdateHitPointFactor() {
    const auto level = static_cast<float>(_currentLevel);
    _t1 = _currentDamage * static_cast<float>(_currentBulletPerSecond - 1) * 10.0f / level;
    if (_t1 >= level) {
        _t2 = _t1 >= 2.0f ? 1.55f : engine::Random::range(1.55f, 1.6f);
    } else if (_t1 <= 0.5f) {
        _t2 = engine::Random::range(1.6f, 1.62f);
    } else if (_t1 < 1.0f) {
        _t2 = engine::Random::range(1.62f, 1.65f);
    }
    // These two cases override the bands above: 1.2 up to level 5, then 1.3 while the count is at
    // most 10.
    if (_currentLevel <= 5) {
        _t2 = 1.2f;
    } else if (CurrentBall <= 10) {
        _t2 = 1.3f;
    }
}

std::int32_t BallsManager::MaxHpForRelease() const {
    const std::int32_t level = _currentLevel;
    // A fire power below 1 (only a damaged record holds one) has no root; it counts as the floor.
    const float root = _currentDamage >= 1.0f ? std::sqrt(_currentDamage - 1.0f) + 0.1f : 0.0f;
    const float strength = std::max(root, 0.5f);
    const auto levelBySpeed = static_cast<float>(static_cast<std::int64_t>(level) * _currentBulletPerSecond);
    const float scaled = strength * _t2 * 3.0f * std::sqrt(std::max(levelBySpeed, 0.0f));
    // Level 8, power 5, speed 2 and factor 1.3 give 2.1 * 1.3 * 3 * 4 = 32.76, cut to 32, plus 64
    // / 3 = 21, so 53.
    return truncateToInt32(scaled) + level * level / 3;
}

std::int32_t BallsManager::SizeForCode(std::int32_t code) {
    switch (code) {
        case 3: return 1;
        case 7: return 2;
        case 15: return 3;
        default: return 0;
    }
}

void BallsManager::SpawnFormSpawner(std::int32_t min, std::int32_t max, std::int32_t size) {
    const std::int32_t ballSize = SizeForCode(size);
    if (size == 7) {
        if (_currentLevel == 1) max = 2;
        if (_currentLevel == 2) max = 4;
    }
    auto* play = PlayController.get();
    if (auto* field = play ? play->FrameGame.get() : nullptr) field->SpawnBall(min, max, ballSize);
}

engine::Routine BallsManager::SpawnBall() {
    UpdateHitPointFactor();
    co_await engine::waitSeconds(CurrentBallIndex == 0 ? kFirstReleaseDelay : waitTime);
    auto* play = PlayController.get();
    auto* field = play ? play->FrameGame.get() : nullptr;
    const bool roomOnField = field && static_cast<std::int32_t>(field->Balls.size()) < _difficultNumber;
    if (roomOnField && play->GameStatus == Game_Status::PLAYING &&
        CurrentBallIndex < static_cast<std::int32_t>(_normalSpawnBall.size())) {
        SpawnFormSpawner(_currentLevel, MaxHpForRelease(), _normalSpawnBall[static_cast<std::size_t>(CurrentBallIndex)]);
        // The index moves on only after a release; with a crowded field or a halted game the same
        // ball is tried again after another wait.
        CurrentBallIndex += 1;
    }
    if (CurrentBallIndex <= NumberOfBallToSpawn - 1) startRoutine(SpawnBall());
}

}  // namespace quenvale
