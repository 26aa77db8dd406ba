#include "game/effects/QuickFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace quenvale {

void QuickFlash::Play() {
    // At rest the picture shows its own size; a replay while fading keeps that size.
    if (!Playing())
        if (auto* view = SpriteView.get()) _restScale = view->transform().localScale();
    _left = std::max(Duration, 1e-3f);
    Show(0.0f);
}

void QuickFlash::Update() {
    if (_left <= 0.0f) return;
    _left = std::max(0.0f, _left - engine::Time::deltaTime());
    Show(1.0f - _left / std::max(Duration, 1e-3f));
}

void QuickFlash::Show(float progress) {
    auto* view = SpriteView.get();
    if (!view) return;
    // Bright at once, then an ease-out: most of the light goes early, the tail lingers briefly.
    const float remaining = 1.0f - progress;
    view->color.a = PeakAlpha * remaining * remaining;
    const float grow = StartScale + (1.0f - StartScale) * (1.0f - remaining * remaining);
    view->transform().setLocalScale(_restScale * grow);
}

}  // namespace quenvale
