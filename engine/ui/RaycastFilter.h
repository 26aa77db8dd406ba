#pragma once
#include "engine/core/Math.h"

namespace engine {

/// A component that can turn away pointer hits on its object and everything below it (masks
/// refuse points outside their rect). Consulted for every hit graphic, from it up to its canvas.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool isRaycastLocationValid(Vec2 screenPoint) const = 0;
};

}  // namespace engine
