#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace quenvale {

/// Plays its sprites once as a frame animation, then removes its object.
class SpriteSheetEff : public BaseController {
public:
    engine::Ref<engine::SpriteRenderer> SpriteView;
    std::vector<std::shared_ptr<const engine::Sprite>> Sprites;

private:
    std::int32_t _currentSprite = 0;
    float _time = 0.0f;

public:
    void Update() override;
};

}  // namespace quenvale
