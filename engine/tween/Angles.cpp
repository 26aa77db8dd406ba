/*
 * Degree arithmetic that lets a rotation tween interpolate plainly between two ends and still turn
 * the short way.
 */
#include "engine/tween/Angles.h"

#include <cmath>

namespace engine::detail {

float normalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;  // a tiny negative remainder rounds up to 360
}

float shortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    else if (d <= -180.0f) d += 360.0f;
    return d;
}

void shortestRotationEnds(float& start, float& end, bool isFrom) {
    if (isFrom) {
        start = end + shortestTurn(end, start);
        return;
    }
    const float target = normalizeDegrees(end);
    // From 350 to 10 the turn is 20, so start becomes -10 and end 10.
    start = target - shortestTurn(start, target);
    end = target;
}

}  // namespace engine::detail
