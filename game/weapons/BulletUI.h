#pragma once
#include "engine/core/Math.h"
#include "game/app/BaseController.h"

namespace quenvale {

/// A shop preview bullet: flies straight up in its parent's units and goes back to the pool above
/// the preview area.
class BulletUI : public BaseController {
public:
    /// Local units per second.
    engine::Vec2 _bulletVelocity{0.0f, 800.0f};
    /// Local height above which the bullet is given back.
    static constexpr float TOP_LIMIT = 300.0f;

    void FixedUpdate() override;
};

}  // namespace quenvale
