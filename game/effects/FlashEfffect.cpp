#include "game/effects/FlashEfffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace quenvale {
namespace {

/// A duration from the template, read as none when it is negative or not a number.
float SecondsOrNone(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

void FlashEfffect::Start() {
    BaseController::Start();
    if (engine::UiImage* flash = Flash.get()) Sweep(*flash);
}

void FlashEfffect::Sweep(engine::UiImage& image) {
    float width = 0.0f;
    if (engine::UiImage* host = Image.get()) {
        engine::RectTransform& rect = engine::RectTransform::of(host->gameObject());
        rect.updateLayout();
        width = rect.rect().width;
    }
    engine::Transform& stripe = image.transform();
    stripe.setLocalPosition({width, 0.0f});
    const engine::Ref<FlashEfffect> self(this);
    const engine::Ref<engine::UiImage> shown(&image);
    // A tween started from a completion waits for the next frame, so even zero durations loop
    // once a frame rather than spinning.
    _sweep = engine::tween::localMoveX(stripe, -width, SecondsOrNone(time))
                 .ease(engine::Ease::Linear)
                 .delay(SecondsOrNone(timeDelay))
                 .target(&image)
                 .onComplete([self, shown] {
                     FlashEfffect* effect = self.get();
                     engine::UiImage* flash = shown.get();
                     if (effect && flash) effect->Sweep(*flash);
                 });
}

}  // namespace quenvale
