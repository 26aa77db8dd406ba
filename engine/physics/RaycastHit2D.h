#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

/// The first collider a ray met.
struct RaycastHit2D {
    Vec2 point;                    // world point where the ray entered the collider
    Vec2 normal;                   // surface normal there, unit length
    float distance = 0.0f;         // from the ray's origin, in world units
    Collider2D* collider = nullptr;
};

}  // namespace engine
