#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class CircleCollider2D;
}  // namespace engine

namespace quenvale {

class Boss;

/// The hit area of a boss (tag "bosshit"): bullets, rockets and lasers hurt the boss through it.
class BossHit : public BaseController {
public:
    engine::Ref<quenvale::Boss> Boss;
    /// Colour of its blood drops and of the balls the boss throws out.
    engine::Color BloodColor{};
    engine::Ref<engine::CircleCollider2D> CircleShape;
};

}  // namespace quenvale
