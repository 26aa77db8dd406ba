/*
 * Sets the two flags that shape a tween's ends; once the tween has started, the calls change
 * nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace engine {

Tween& Tween::relative(bool on) {
    if (const auto core = lock(); core && !core->started()) core->relative = on;
    return *this;
}

Tween& Tween::from(bool on) {
    if (const auto core = lock(); core && !core->started()) core->from = on;
    return *this;
}

}  // namespace engine
