#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class UiImage;
}

namespace quenvale {

/// A bright stripe that sweeps across an interface image again and again: the shine on a button
/// or a panel. Each sweep rests `timeDelay` seconds at the right, then crosses to the left in
/// `time` seconds; the host's width sets how far it goes.
class FlashEfffect : public BaseController {
public:
    /// The host; its width in the layout is the sweep distance either side of its centre.
    engine::Ref<engine::UiImage> Image;
    /// The stripe that moves.
    engine::Ref<engine::UiImage> Flash;
    float time = 1.5f;
    float timeDelay = 1.5f;

    void Start() override;

    /// Whether a sweep is under way or waiting to start (there is always one once started).
    bool Sweeping() const { return _sweep.isActive(); }

private:
    void Sweep(engine::UiImage& image);

    engine::Tween _sweep;
};

}  // namespace quenvale
