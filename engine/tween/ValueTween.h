#pragma once
#include <functional>
#include <utility>

#include "engine/tween/Tweener.h"
#include "engine/tween/ValueMath.h"

namespace engine::detail {

/// Tweens a value reached through a getter and a setter from its value at start to an end value.
template <class T>
class ValueTween final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    /// Adjusts the captured ends once they are known (rotations pick their path here).
    using EndsHook = void (*)(T& start, T& end, bool isFrom);

    ValueTween(Getter get, Setter set, T end, float duration, EndsHook hook = nullptr)
        : Tweener(duration), get_(std::move(get)), set_(std::move(set)), endArgument_(end), hook_(hook) {}

private:
    void captureValues() override {
        const T current = get_();
        const T end = relative ? ValueMath<T>::add(current, endArgument_) : endArgument_;
        start_ = from ? end : current;
        end_ = from ? current : end;
        if (hook_) hook_(start_, end_, from);
    }

    void applyProgress(float progress, bool backward) override {
        const float eased = evaluate(ease, progress);
        const float t = backward ? 1.0f - eased : eased;
        // The ends are set exactly; interpolating to t = 1 could land a rounding step away.
        if (t == 1.0f) set_(end_);
        else if (t == 0.0f) set_(start_);
        else set_(ValueMath<T>::lerp(start_, end_, t));
    }

    Getter get_;
    Setter set_;
    T endArgument_;
    EndsHook hook_;
    T start_{};
    T end_{};
};

}  // namespace engine::detail
