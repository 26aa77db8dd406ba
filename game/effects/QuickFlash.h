#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quenvale {

/// A flash that lights up at once and fades out by itself: the muzzle of a firing cannon, a ball
/// taking a hit. It is built once with what it lights and replayed, so a shot or a hit makes no
/// object.
class QuickFlash : public engine::Behaviour {
public:
    /// The picture lit; the template gives it alpha 0, the flash's rest.
    engine::Ref<engine::SpriteRenderer> SpriteView;
    float Duration = 0.08f;
    float PeakAlpha = 1.0f;
    /// The picture's size at the start of the flash, as a share of its size at rest; it grows
    /// back to full size as it fades.
    float StartScale = 1.0f;

    /// Lights the flash, starting over when it is still fading.
    void Play();
    bool Playing() const { return _left > 0.0f; }

    void Update() override;

private:
    void Show(float progress);

    float _left = 0.0f;
    engine::Vec2 _restScale{1.0f, 1.0f};
};

}  // namespace quenvale
