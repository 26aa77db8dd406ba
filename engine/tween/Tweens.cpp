/*
 * Builds delayed calls and sequences on recycled memory and passes them to launch.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/tween/CallTween.h"
#include "engine/tween/Launch.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/SequenceCore.h"

namespace engine::tween {

Tween delayedCall(float seconds, std::function<void()> call, const Object* target) {
    Tween handle = detail::launch(detail::makeTween<detail::CallTween>(seconds), target, "delayedCall");
    // If launch gave an empty handle, the call is dropped here and never runs.
    return handle.onComplete(std::move(call));
}

Sequence sequence() {
    auto core = detail::makeTween<detail::SequenceCore>();
    // The launched handle only tells whether launch succeeded; the returned Sequence is built from
    // the core.
    if (!detail::launch(core, nullptr, "sequence").isActive()) return Sequence();
    return Sequence(core);
}

}  // namespace engine::tween
