/*
 * Turns away pointer hits outside the mask's rect; without a rect transform, or while inactive, it
 * accepts every point.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Mask::isRaycastLocationValid(Vec2 screenPoint) const {
    if (!isActiveAndEnabled()) return true;
    const RectTransform* rt = getComponent<RectTransform>();
    return !rt || rt->containsScreenPoint(screenPoint);
}

}  // namespace engine
