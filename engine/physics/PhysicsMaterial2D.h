#pragma once

namespace engine {

/// Surface of a collider. Box2D mixes two surfaces: friction as the geometric mean,
/// bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

}  // namespace engine
