/*
 * Declares the coin that the playfield creates, sets up once with InitCoin and keeps until the
 * cannon touches it or the field is reset.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace quenvale {

class FrameGame;

/// A coin dropped by the smallest balls; the cannon collects it by touching it.
class Coin : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[Coin] --> ";

    engine::Ref<engine::SpriteRenderer> SpriteView;
    engine::Ref<engine::CircleCollider2D> CircleShape;
    engine::Ref<engine::Rigidbody2D> Body;

private:
    std::int32_t _coinValue = 0;
    // The world radius asked for; the amount text sways this far to each side.
    float _size = 0.0f;
    engine::Ref<FrameGame> _frameGame;
    // InitCoin picks one name at random and loads it from the coin picture folder.
    std::array<std::string, 4> _sprite = {"coin1", "coin2", "coin3", "coin4"};

public:
    void InitCoin(std::int32_t value, engine::Vec2 position, float size, FrameGame& frameGame);

    std::int32_t CoinValue() const { return _coinValue; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace quenvale
