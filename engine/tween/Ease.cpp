/*
 * Maps a tween's linear progress to eased progress, with evaluate fixing both ends before it picks
 * a formula.
 */
#include "engine/tween/Ease.h"

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;

float outBack(float t) {
    // u runs from -1 to 0, and the result passes 1 before settling: at t = 0.5 it is about 1.088.
    const float u = t - 1.0f;
    return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}

float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Centres the parabola on this arc, which dips to 0.75 at t = 1.5 / 2.75 and meets 1 at
        // both ends.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t) {
    // Exact ends keep tweens landing on their start and end values despite rounding in the formulas.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InQuad: return t * t;
        case Ease::OutBack: return outBack(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InQuart: return t * t * t * t;
    }
    return t;
}

}  // namespace engine
