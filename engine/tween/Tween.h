#pragma once
#include "engine/tween/TweenHandle.h"

namespace engine {

/// A handle to a tween (or to a sequence seen as a tween), returned by the engine::tween factories.
class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    /// Any handle, a sequence's included, as a plain tween handle.
    Tween(const TweenHandle& other) : TweenSettings<Tween>(other.core_) {}
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenSettings<Tween>(std::move(core)) {}

    /// The end value is an offset from the value at start.
    Tween& relative(bool on = true);
    /// Starts at the end value and animates back to the value the target had at start.
    Tween& from(bool on = true);
};

}  // namespace engine
