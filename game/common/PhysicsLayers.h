#pragma once

namespace quenvale {

/// The physics layers of the play scene's objects: the scene sets which of them ignore each
/// other, and the laser's ray sees only BALL (a boss's hit area lies on it too, so beams reach it).
struct PhysicsLayers {
    static constexpr const char* BALL = "Ball";
    static constexpr const char* BULLET = "Bullet";
    static constexpr const char* COIN = "Coin";
    static constexpr const char* CANON = "Canon";
    static constexpr const char* FRAME = "Frame";
    /// A boss's body: it meets only the walls, which it bounces between.
    static constexpr const char* BOSS = "Boss";
    /// A boss's bombs: they meet the ground, the walls and the cannon.
    static constexpr const char* BOMB = "Bomb";
};

}  // namespace quenvale
