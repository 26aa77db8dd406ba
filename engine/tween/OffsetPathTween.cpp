/*
 * Plays a path of offsets around the value read at start: progress picks one waypoint slice, and
 * the ease runs inside that slice.
 */
#include "engine/tween/OffsetPathTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {

OffsetPathTween::OffsetPathTween(std::function<Vec2()> get, std::function<void(Vec2)> set,
                                 std::vector<Vec2> waypoints, float duration)
    : Tweener(duration), get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)) {
    // An empty path becomes one zero offset, so count - 1 stays a valid index below.
    if (waypoints_.empty()) waypoints_.push_back({});
}

void OffsetPathTween::applyProgress(float progress, bool backward) {
    const float along = backward ? 1.0f - progress : progress;
    const auto count = static_cast<int>(waypoints_.size());
    const float scaled = along * static_cast<float>(count);
    // With 4 waypoints, 0.6 along gives 2.4: segment 2, local 0.4. At 1.0 the clamp keeps segment
    // 3 with local 1.
    const int segment = std::clamp(static_cast<int>(std::floor(scaled)), 0, count - 1);
    const float local = std::clamp(scaled - static_cast<float>(segment), 0.0f, 1.0f);
    const float weight = backward ? 1.0f - evaluate(ease, 1.0f - local) : evaluate(ease, local);
    const Vec2 a = segment == 0 ? Vec2{} : waypoints_[static_cast<std::size_t>(segment - 1)];
    const Vec2 b = waypoints_[static_cast<std::size_t>(segment)];
    // The ends are returned as stored, so rounding cannot leave the value slightly off a waypoint.
    const Vec2 offset = weight == 1.0f ? b : (weight == 0.0f ? a : a + (b - a) * weight);
    set_(origin_ + offset);
}

}  // namespace engine::detail
