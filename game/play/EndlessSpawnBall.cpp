/*
 * Feeds a survival run with balls through two endless routines: one releases a ball at a time, the
 * other raises Number, which multiplies the upper hit-point bound the first one uses. Spawn()
 * resets the shared values, starts both and releases the first ball itself. Fire power and speed
 * are read from the saved data at each step, so a change during the run counts from the next ball.
 */
#include "game/play/EndlessSpawnBall.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/NumberCast.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"

namespace quenvale {

namespace {

constexpr std::int32_t kCrowdLimit = 8;
constexpr float kStartNumber = 1.5f;
constexpr float kReleaseSeconds = 2.5f;
constexpr float kRaiseSeconds = 10.0f;
constexpr int kBallSizes = 4;

const DataGame& Data() { return Preference::Instance().DataGame; }

/// How much tougher new balls get at each raise: a strong cannon is raised in smaller steps.
float RaiseFor(float firePowerBySpeed) {
    // The limits are inclusive: fire power 10 at speed 8 gives 80 and still raises by 0.3.
    if (firePowerBySpeed <= 10.0f) return 0.4f;
    if (firePowerBySpeed <= 80.0f) return 0.3f;
    if (firePowerBySpeed <= 200.0f) return 0.2f;
    return 0.1f;
}

}  // namespace

// Old routines are stopped first; otherwise a second run would release and raise at double pace.
void EndlessSpawnBall::Spawn() {
    stopAllRoutines();
    _difficultNumber = kCrowdLimit;
    Number = kStartNumber;
    startRoutine(BallSpawner());
    startRoutine(DiffcultyUp());
    const float power = Data().FirePower;
    engine::Log::debug(std::string(_SCRIPT_NAME) + "Spawn(): survival starts with fire power " +
                       std::to_string(power) + " and speed " + std::to_string(Data().FireSpeed));
    SpawnBallFromSpawner(power, power * 1.5f);
}

void EndlessSpawnBall::SpawnBallFromSpawner(float min, float max) {
    const std::int32_t size = engine::Random::range(0, kBallSizes);
    auto* play = PlayController.get();
    if (auto* field = play ? play->FrameGame.get() : nullptr)
        field->SpawnBall(truncateToInt32(min), truncateToInt32(max), size);
}

engine::Routine EndlessSpawnBall::BallSpawner() {
    for (;;) {
        co_await engine::waitSeconds(kReleaseSeconds);
        auto* play = PlayController.get();
        auto* field = play ? play->FrameGame.get() : nullptr;
        // Exactly 8 balls still let one more out; waiting starts at 9.
        if (!field || static_cast<std::int32_t>(field->Balls.size()) > _difficultNumber) continue;
        if (play->GameStatus != Game_Status::PLAYING) continue;
        const DataGame& data = Data();
        // Fire power 10, speed 5 and Number 1.5 give bounds of 20 and 75.
        SpawnBallFromSpawner(data.FirePower * 2.0f, data.FirePower * static_cast<float>(data.FireSpeed) * Number);
    }
}

engine::Routine EndlessSpawnBall::DiffcultyUp() {
    for (;;) {
        co_await engine::waitSeconds(kRaiseSeconds);
        const DataGame& data = Data();
        Number += RaiseFor(data.FirePower * static_cast<float>(data.FireSpeed));
    }
}

}  // namespace quenvale
