#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/app/BaseController.h"

namespace engine {
class GameObject;
class RectTransform;
class Template;
}  // namespace engine

namespace quenvale {

/// Endless falling snow over a rectangle of the interface. A fixed number of flakes is in the
/// air at any time: each one that reaches the bottom edge goes back to the pool and a new one
/// starts at the top edge.
class SnowBackground : public BaseController {
public:
    static constexpr std::int32_t FLAKE_COUNT = 50;

    /// The flake: a template whose root is a UI image, cloned through the pool.
    const engine::Template* ImageSnow = nullptr;
    /// The snow area, in this object's own units (bottom-left corner and size); read afresh
    /// for every flake made, so resizing it changes only the flakes made afterwards.
    engine::Ref<engine::RectTransform> RectArea;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Sends a new flake down from height `posY` of the area to its bottom edge.
    void CreateSnow(float posY);

private:
    engine::Routine SnowFirstFlakes();
    void StartFirstFlakes();
    /// Flakes are left where they are while the area is out of sight, and go on when it is back.
    void SetFlakesPlaying(bool playing);

    /// Whether the first flakes have been spread over the area.
    bool _snowing = false;
    /// Decoration draws from a generator of its own, so snow never changes how a seeded run plays.
    engine::RandomStream _random;
};

}  // namespace quenvale
