#pragma once

namespace content::scenes {

// Where the play scene's pieces sit and which templates it wires.

/// The ground's top face, about where the backgrounds paint their nearest land.
inline constexpr float kGroundTop = -3.75f;

inline constexpr int kShieldSortingOrder = 21;

}  // namespace content::scenes
