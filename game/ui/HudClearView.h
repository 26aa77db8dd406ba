#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace quenvale {

/// Keeps the balls in sight under the HUD: each part turns see-through while a ball overlaps
/// it on screen and comes back once the ball has left.
class HudClearView : public engine::Behaviour {
public:
    /// The parts that fade, each a canvas group over its own rect.
    std::vector<engine::Ref<engine::CanvasGroup>> Parts;
    /// A part's opacity while a ball is behind it.
    float SeeThroughAlpha = 0.3f;

    void LateUpdate() override;

    /// Some ball of the playfield overlaps `rect` on screen.
    static bool CoversABall(const engine::RectTransform& rect);
};

}  // namespace quenvale
