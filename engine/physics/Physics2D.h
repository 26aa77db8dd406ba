#pragma once
#include <limits>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

/// Queries and settings of the running engine's physics world.
class Physics2D {
public:
    static constexpr int kAllLayers = ~0;

    /// The closest collider on a layer in `layerMask` met by the ray from `origin` along
    /// `direction` (any length but zero) within `distance` world units. Triggers count unless
    /// `hitTriggers` is false. Transforms moved since the last physics step count from the next.
    static std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction,
                                               float distance = std::numeric_limits<float>::infinity(),
                                               int layerMask = kAllLayers, bool hitTriggers = true);

    static Vec2 gravity();
    static void setGravity(Vec2 gravity);

    /// Colliders on these two layers stop meeting (no contacts, no trigger calls) when `ignore`.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
