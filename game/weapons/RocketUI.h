#pragma once
#include "engine/core/Math.h"
#include "game/app/BaseController.h"

namespace engine {
class Template;
}

namespace quenvale {

/// A shop preview rocket: climbs in its parent's units leaving a trail of smoke puffs that shrink,
/// turn and fade from Color1 through Color2 to white.
class RocketUI : public BaseController {
public:
    static constexpr float TOP_LIMIT = 300.0f;
    static constexpr float PUFF_INTERVAL = 0.05f;

    engine::Color Color1 = engine::Color::white();
    engine::Color Color2 = engine::Color::white();
    /// Two smoke puff templates, each an image.
    const engine::Template* Dust1 = nullptr;
    const engine::Template* Dust2 = nullptr;

    void Update() override;

private:
    void EmitPuff();

    engine::Vec2 _velocity{0.0f, 400.0f};
    float _time = 0.0f;
};

}  // namespace quenvale
