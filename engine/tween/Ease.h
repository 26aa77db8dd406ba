#pragma once

namespace engine {

/// Easing curves (Robert Penner's formulas). OutQuad is the default of every tween.
enum class Ease { Linear, OutQuad, InQuad, OutBack, OutBounce, InQuart };

/// The curve's value at `t` (clamped to [0, 1]); exactly 0 at 0 and 1 at 1, OutBack overshoots in between.
float evaluate(Ease ease, float t);

}  // namespace engine
