#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class BoxCollider2D;
}  // namespace engine

namespace quenvale {

class Ball;
class BombBoss;
class Boss;
class Coin;
class PlayController;

/// The playfield: ground and walls fitted to the camera, the live balls and coins, ball creation
/// for the spawners and the split of a ball whose points ran out.
class FrameGame : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[FrameGame] --> ";

    engine::Ref<engine::BoxCollider2D> Ground;
    engine::Ref<engine::BoxCollider2D> LeftFrame;
    engine::Ref<engine::BoxCollider2D> RightFrame;
    float VertExtent = 0.0f;
    float HorzExtent = 0.0f;
    std::vector<engine::Ref<quenvale::Ball>> Balls;
    std::vector<engine::Ref<quenvale::Coin>> Coins;
    /// The boss of a boss level, or null.
    engine::Ref<quenvale::Boss> Boss;
    /// The boss's live bombs.
    std::vector<engine::Ref<quenvale::BombBoss>> BombBosss;
    engine::Ref<quenvale::PlayController> PlayController;

    void ReSet();
    /// Null when the ball template is missing.
    quenvale::Ball* SpawnBall(std::int32_t minHP, std::int32_t maxHP, std::int32_t level);
    void SplitBall(quenvale::Ball* ball, engine::Vec2 position);
    void SpawnCoin(engine::Vec2 position);

    /// Makes and drops the level's boss (a boss level has just started).
    void CreateBoss();
    /// One ball thrown out by the boss at `position` (world).
    void SpawnBallBoss(std::int32_t HP, std::int32_t level, engine::Vec2 position);
    /// After the boss's death: bursts every ball, removes every bomb and wins the level.
    void EndBoss();
    /// A boss's start hit points at 1-based `level` for the saved upgrades.
    static float BossHitPoints(std::int32_t level, std::int32_t fireSpeed, float firePower);

    /// Removes `ball` from Balls (no-op when it is not listed).
    void RemoveBall(const quenvale::Ball& ball);
    void RemoveCoin(const quenvale::Coin& coin);

    void Awake() override;

private:
    void InitFrame();
    void DestroyBombs();
};

}  // namespace quenvale
