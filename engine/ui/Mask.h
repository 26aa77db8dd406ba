#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

/// Clips its children to its rect like RectMask2D; its own graphic is drawn only when
/// showMaskGraphic is set (it still takes pointer hits either way). The clip is rectangular:
/// the shape of the mask's sprite does not cut the children.
class Mask final : public Component, public RaycastFilter {
public:
    bool showMaskGraphic = true;

    bool isRaycastLocationValid(Vec2 screenPoint) const override;
};

}  // namespace engine
