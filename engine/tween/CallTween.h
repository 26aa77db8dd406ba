#pragma once
#include "engine/tween/Tweener.h"

namespace engine::detail {

/// A tween of nothing: it only lets time pass (a delayed call is its onComplete).
class CallTween final : public Tweener {
public:
    using Tweener::Tweener;

private:
    void applyProgress(float, bool) override {}
};

}  // namespace engine::detail
