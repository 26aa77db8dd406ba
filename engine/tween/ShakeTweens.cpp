/*
 * Builds shakes and punches as lists of offset waypoints around a starting value. A factory
 * sanitizes its duration, turns it into waypoints and passes both to pathTween(), which makes an
 * OffsetPathTween and launches it. Both waypoint builders leave the last point at zero, so the
 * value comes back to where it began. The transform versions capture a raw pointer and also name
 * the transform as target, because the core checks the target before it applies a value.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Launch.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/OffsetPathTween.h"
#include "engine/tween/Seconds.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {
namespace {

/// Waypoints for vibrato moves a second, at least two, the last one back at the start.
/// Bounded so a wild duration cannot ask for an enormous path.
int waypointCount(float duration, int vibrato) {
    constexpr float kMostWaypoints = 100000.0f;
    // A 0.5 s shake with vibrato 10 gets 5 waypoints; one of 0.1 s would get 1 and is raised to 2,
    // one move out and one back. The clamp is done in float, before the cast, because converting a
    // float too large for int is undefined.
    const float wanted = static_cast<float>(std::max(vibrato, 0)) * duration;
    return static_cast<int>(std::clamp(wanted, 2.0f, kMostWaypoints));
}

/// Fades linearly from full strength at the first waypoint towards nothing at the last.
float fadeAt(int index, int count, bool fadeOut) {
    // With 4 waypoints the strengths are 1, 0.75 and 0.5; the builders do not ask for the last
    // one.
    return fadeOut ? static_cast<float>(count - index) / static_cast<float>(count) : 1.0f;
}

std::vector<Vec2> shakeWaypoints(float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    const int count = waypointCount(duration, vibrato);
    // NaN is replaced first because clamp would hand it back unchanged. A spread of 0 swings along
    // one line, and 180 lets a move head in any direction.
    const float spread = std::clamp(std::isnan(randomness) ? 0.0f : randomness, 0.0f, 180.0f);
    std::vector<Vec2> points(static_cast<std::size_t>(count));
    float angle = Random::range(0.0f, 360.0f);
    // Stops one short, so the last point keeps its zero value.
    for (int i = 0; i + 1 < count; ++i) {
        // Each move heads roughly back the way the last one came.
        if (i > 0) angle = angle - 180.0f + Random::range(-spread, spread);
        const float radians = angle * kDegToRad;
        // The axes scale separately: a strength of {10, 0} shakes along x only.
        const Vec2 direction{std::cos(radians) * strength.x, std::sin(radians) * strength.y};
        points[static_cast<std::size_t>(i)] = direction * fadeAt(i, count, fadeOut);
    }
    return points;
}

std::vector<Vec2> punchWaypoints(float duration, Vec2 punch, int vibrato, float elasticity) {
    const int count = waypointCount(duration, vibrato);
    // How far the swing passes the start to the other side: 0 just returns to it, 1 swings back at
    // full strength before the fade.
    const float swing = std::clamp(std::isnan(elasticity) ? 0.0f : elasticity, 0.0f, 1.0f);
    std::vector<Vec2> points(static_cast<std::size_t>(count));
    for (int i = 0; i + 1 < count; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -swing;
        // A punch of 10 with 4 waypoints and elasticity 0.5 visits 10, -3.75, 5 and 0.
        points[static_cast<std::size_t>(i)] = punch * (side * fadeAt(i, count, true));
    }
    return points;
}

// The factory name serves the log line that launch() writes when no engine is running.
Tween pathTween(std::function<Vec2()> get, std::function<void(Vec2)> set, std::vector<Vec2> points, float duration,
                const Object* target, const char* factory) {
    auto core = detail::makeTween<detail::OffsetPathTween>(std::move(get), std::move(set), std::move(points), duration);
    return detail::launch(core, target, factory);
}

Tween localPositionPath(Transform& transform, std::vector<Vec2> points, float duration, const char* factory) {
    Transform* t = &transform;
    return pathTween([t] { return t->localPosition(); }, [t](Vec2 p) { t->setLocalPosition(p); }, std::move(points),
                     duration, &transform, factory);
}

Tween localScalePath(Transform& transform, std::vector<Vec2> points, float duration, const char* factory) {
    Transform* t = &transform;
    return pathTween([t] { return t->localScale(); }, [t](Vec2 s) { t->setLocalScale(s); }, std::move(points),
                     duration, &transform, factory);
}

}  // namespace

// With a null target the core has no death to check for, so whatever get and set reach must
// outlive the tween.
Tween shake(std::function<Vec2()> get, std::function<void(Vec2)> set, float duration, Vec2 strength, int vibrato,
            float randomness, bool fadeOut, const Object* target) {
    // Sanitized here rather than left to the tween, because the waypoint count is computed from
    // the same number and needs it finite.
    const float seconds = detail::sanitizeSeconds(duration, "shake duration");
    return pathTween(std::move(get), std::move(set), shakeWaypoints(seconds, strength, vibrato, randomness, fadeOut),
                     seconds, target, "shake");
}

Tween shakePosition(Transform& transform, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    const float seconds = detail::sanitizeSeconds(duration, "shake duration");
    return localPositionPath(transform, shakeWaypoints(seconds, strength, vibrato, randomness, fadeOut), seconds,
                             "shakePosition");
}

Tween shakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return shakePosition(transform, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween shakeScale(Transform& transform, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    const float seconds = detail::sanitizeSeconds(duration, "shake duration");
    // Offsets are added to the scale, not multiplied: with the default ease, strength 0.2 on a
    // scale of 1 stays within 0.8 and 1.2.
    return localScalePath(transform, shakeWaypoints(seconds, strength, vibrato, randomness, fadeOut), seconds,
                          "shakeScale");
}

Tween shakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakeScale(transform, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

// The punch comes before the duration here, the reverse of the shakes' order.
Tween punchPosition(Transform& transform, Vec2 punch, float duration, int vibrato, float elasticity) {
    const float seconds = detail::sanitizeSeconds(duration, "punch duration");
    return localPositionPath(transform, punchWaypoints(seconds, punch, vibrato, elasticity), seconds, "punchPosition");
}

Tween punchScale(Transform& transform, Vec2 punch, float duration, int vibrato, float elasticity) {
    const float seconds = detail::sanitizeSeconds(duration, "punch duration");
    // A negative punch shrinks first: -0.2 on a scale of 1 heads for 0.8.
    return localScalePath(transform, punchWaypoints(seconds, punch, vibrato, elasticity), seconds, "punchScale");
}

}  // namespace engine::tween
