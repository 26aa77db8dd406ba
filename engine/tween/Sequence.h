#pragma once
#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {

namespace detail {
class SequenceCore;
}

/// A handle to a sequence, made by tween::sequence(). A tween added to a sequence belongs to it:
/// the sequence plays it at its place in time and kills it with itself. A sequence can be edited
/// until it starts (the first update after its delay); later edits are refused with a warning, as
/// are tweens already playing on their own or belonging to another sequence.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::SequenceCore>& core);

    /// At the end of the sequence.
    Sequence& append(const TweenHandle& tween);
    /// At the start of the item added last.
    Sequence& join(const TweenHandle& tween);
    Sequence& insert(float atSeconds, const TweenHandle& tween);
    Sequence& appendInterval(float seconds);
    /// Pushes everything already in the sequence later by `seconds`.
    Sequence& prependInterval(float seconds);
    /// Callbacks run once per pass, when sequence time reaches them, in time order.
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float atSeconds, std::function<void()> callback);

private:
    std::shared_ptr<detail::SequenceCore> sequence() const;
};

}  // namespace engine
