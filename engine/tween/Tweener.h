#pragma once
#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// A tween that drives one value: each loop maps its time through the ease curve.
class Tweener : public TweenCore {
public:
    using TweenCore::TweenCore;

protected:
    /// Shows the value at `progress` (0..1) through the current loop. On a backward (yoyo) leg
    /// the curve eases in the direction of travel: an out-ease slows down into the start value.
    virtual void applyProgress(float progress, bool backward) = 0;

private:
    void applyAt(float position, bool) final { applyProgress(legProgress(position), backwardLeg()); }
};

}  // namespace engine::detail
