#pragma once
#include <string>

namespace content::bosses {

// The two boss templates and their bomb. PlayController.BossPrefabs holds them in this order:
// [0] Gloomwing carries Boss1 (it moves, drops bombs, throws balls and has the glowing eye),
// [1] Cragmaw carries Boss2 (it only stands and takes damage).
//
// A boss stands at its landing height with its origin at the middle of its body; its child
// "BossHit" is the hit area (tag "bosshit", on the ball layer so the laser's ray sees it),
// "BallPosition" the mouth that throws balls, and on Gloomwing "BombEmitter" the bomb port and
// "EyeGlow" the glow over its eye.

inline const std::string kGloomwingTemplatePath = "Prefabs/Bosses/Gloomwing";
inline const std::string kCragmawTemplatePath = "Prefabs/Bosses/Cragmaw";
inline const std::string kBombTemplatePath = "Prefabs/Bosses/BombBoss";

inline constexpr int kBossSortingOrder = 3;      // behind coins, bullets and balls
inline constexpr int kBossGlowSortingOrder = 4;  // the eye glow and the hit flash over the body
inline constexpr int kBombSortingOrder = 15;     // over the balls: a bomb is never hidden

/// Body mass: the one push of a Gloomwing (130 units of force for one physics step) sends it
/// across at 1.49 units a second, above the speed below which a wall stops bouncing it.
inline constexpr float kBossMass = 1.75f;
/// Bombs fall at under half the field's gravity, so one can be seen coming and dodged.
inline constexpr float kBombGravityScale = 0.45f;

/// Registers the boss and bomb templates (and their pictures).
void registerBossTemplates();

}  // namespace content::bosses
