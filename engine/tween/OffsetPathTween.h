#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine::detail {

/// Moves a value through a path of offsets from its value at start, one equal slice of time per
/// waypoint, each slice eased on its own. The last waypoint is zero: the value ends where it began.
/// Shakes and punches are such paths.
class OffsetPathTween final : public Tweener {
public:
    OffsetPathTween(std::function<Vec2()> get, std::function<void(Vec2)> set, std::vector<Vec2> waypoints,
                    float duration);

private:
    void captureValues() override { origin_ = get_(); }
    void applyProgress(float progress, bool backward) override;

    std::function<Vec2()> get_;
    std::function<void(Vec2)> set_;
    std::vector<Vec2> waypoints_;
    Vec2 origin_{};
};

}  // namespace engine::detail
