#pragma once

namespace quenvale {

/// The physics layers of the play scene's objects: the scene sets which of them ignore each
/// other, and the laser's ray sees only BALL.
struct PhysicsLayers {
    static constexpr const char* BALL = "Ball";
    static constexpr const char* BULLET = "Bullet";
    static constexpr const char* COIN = "Coin";
    static constexpr const char* CANON = "Canon";
    static constexpr const char* FRAME = "Frame";
};

}  // namespace quenvale
