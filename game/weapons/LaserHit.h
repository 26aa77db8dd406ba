#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace quenvale {

class Canon;

/// The flickering spot where a beam ends: burns what it touches at once, then every 0.4 s.
class LaserHit : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[LaserHit] --> ";
    static constexpr float kTickSeconds = 0.4f;

    engine::Ref<engine::SpriteRenderer> SpriteView;

private:
    float _timeStay = 0.0f;

public:
    engine::Ref<quenvale::Canon> Canon;

    float TimeStay() const { return _timeStay; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    float BurnPower() const;

    engine::Tween _flicker;
};

}  // namespace quenvale
