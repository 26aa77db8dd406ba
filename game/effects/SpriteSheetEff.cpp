/*
 * Steps through a list of sprites on a timer and destroys the object once the index runs past the
 * end.
 */
#include "game/effects/SpriteSheetEff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace quenvale {

namespace {
constexpr float kFrameTime = 0.05f;
}

void SpriteSheetEff::Update() {
    if (gameObject().destroyPending()) return;
    _time += engine::Time::deltaTime();
    if (_time < kFrameTime) return;
    // The excess is dropped, so a slow frame of 0.2 seconds advances one picture, not four.
    _time = 0.0f;
    ++_currentSprite;
    if (_currentSprite < static_cast<std::int32_t>(Sprites.size())) {
        if (auto* view = SpriteView.get()) view->sprite = Sprites[static_cast<std::size_t>(_currentSprite)];
    } else {
        engine::destroy(gameObject());
    }
}

}  // namespace quenvale
