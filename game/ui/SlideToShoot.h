#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Behaviour.h"

namespace engine {
class UiImage;
}

namespace quenvale {

/// The hint that teaches the control: a hand slides 300 units to the right with three trails
/// behind it, everything fades, and the cycle repeats every 2.1 s for as long as it exists.
class SlideToShoot : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> ImageBar;
    engine::Ref<engine::UiImage> ImageHand;
    engine::Ref<engine::UiImage> ImageSwoosh1;
    engine::Ref<engine::UiImage> ImageSwoosh2;
    engine::Ref<engine::UiImage> ImageSwoosh3;

    void Start() override;

private:
    void SwipeHand();
    /// Runs `act` on the hand and each trail with its authored position and its index (hand 0).
    void ForEachImage(void (*act)(engine::UiImage&, engine::Vec2, int));

    engine::Vec2 _handPos{};
    engine::Vec2 _sw1Pos{};
    engine::Vec2 _sw2Pos{};
    engine::Vec2 _sw3Pos{};
};

}  // namespace quenvale
