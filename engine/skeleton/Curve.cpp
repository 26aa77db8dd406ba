/*
 * Maps the fraction of time between two keys to a blend fraction, in a straight line, as a step or
 * along a cubic bezier. For a bezier, it solves for the curve parameter at the given x, then
 * evaluates y there.
 */
#include "engine/skeleton/Curve.h"

#include <cmath>
#include <string>

#include "engine/skeleton/SkeletonError.h"

namespace engine {
namespace {

// The end points are fixed at 0 and 1, so only the two control values are passed. For t 0.5, p1 0
// and p2 1 it gives 0.375 + 0.125 = 0.5.
float cubic(float t, float p1, float p2) {
    const float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

float cubicSlope(float t, float p1, float p2) {
    const float u = 1.0f - t;
    return 3.0f * u * u * p1 + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (1.0f - p2);
}

/// The curve parameter whose x is `x`. With both control x in 0..1 the x of the curve never
/// decreases, so Newton steps kept inside a shrinking bracket always converge.
float parameterForX(float x, float cx1, float cx2) {
    float lo = 0.0f, hi = 1.0f, t = x;
    for (int i = 0; i < 24; ++i) {
        const float error = cubic(t, cx1, cx2) - x;
        if (std::fabs(error) < 1e-7f) break;
        if (error > 0.0f) hi = t;
        else lo = t;
        const float slope = cubicSlope(t, cx1, cx2);
        // On a nearly flat slope the step could explode; -1 lies outside the bracket, so the next
        // line bisects instead.
        const float newton = slope > 1e-6f ? t - error / slope : -1.0f;
        t = (newton > lo && newton < hi) ? newton : 0.5f * (lo + hi);
    }
    return t;
}

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    const bool finite = std::isfinite(cx1) && std::isfinite(cy1) && std::isfinite(cx2) && std::isfinite(cy2);
    // Control y is not limited to 0..1, so a curve may overshoot.
    if (!finite || cx1 < 0.0f || cx1 > 1.0f || cx2 < 0.0f || cx2 > 1.0f)
        throw SkeletonError("bezier curve (" + std::to_string(cx1) + ", " + std::to_string(cy1) + ", " +
                            std::to_string(cx2) + ", " + std::to_string(cy2) +
                            ") needs finite values and control x within 0..1");
    return {Kind::Bezier, cx1, cy1, cx2, cy2};
}

float Curve::apply(float fraction) const {
    switch (kind) {
        case Kind::Linear: return fraction;
        case Kind::Stepped: return fraction >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier:
            if (fraction <= 0.0f) return 0.0f;
            if (fraction >= 1.0f) return 1.0f;
            return cubic(parameterForX(fraction, cx1, cx2), cy1, cy2);
    }
    return fraction;
}

}  // namespace engine
