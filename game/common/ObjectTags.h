#pragma once

namespace quenvale {

/// The tags that templates give their objects and that contacts are told apart by.
struct ObjectTags {
    static constexpr const char* BALL = "ball";
    static constexpr const char* BOSS_HIT = "bosshit";
    static constexpr const char* BOMB = "bomb";
    static constexpr const char* CANON = "canon";
    static constexpr const char* GROUND = "ground";
    static constexpr const char* COIN = "coin";
    static constexpr const char* BULLET = "bullet";
    static constexpr const char* WALL = "wall";
};

}  // namespace quenvale
