#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/app/BaseController.h"

namespace quenvale {

class PlayController;

/// Survival mode's spawner: a ball of random size every 2.5 s while the field is not crowded,
/// tougher every 10 s, hit points from the saved fire power and speed.
class EndlessSpawnBall : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[EndlessSpawnBall] --> ";

    engine::Ref<quenvale::PlayController> PlayController;

private:
    std::int32_t _difficultNumber = 8;

public:
    float Number = 1.5f;

    /// Starts a survival run's spawning (stops and restarts the routines).
    void Spawn();
    void SpawnBallFromSpawner(float min, float max);

private:
    engine::Routine BallSpawner();
    engine::Routine DiffcultyUp();
};

}  // namespace quenvale
