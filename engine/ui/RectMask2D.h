#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

/// Clips everything drawn on and below its object to its rect, and refuses pointer hits outside
/// it. Nested masks clip to the intersection. The clip is the rect's screen-aligned bounds.
class RectMask2D final : public Component, public RaycastFilter {
public:
    bool isRaycastLocationValid(Vec2 screenPoint) const override;
};

}  // namespace engine
