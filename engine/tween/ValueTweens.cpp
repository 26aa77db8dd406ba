/*
 * Builds tweens that read a value through a getter and write it through a setter, for float, int,
 * Vec2 and Color. The overloads differ only in the type they hand to one shared template, which
 * makes the tween core and launches it for the target.
 */
#include <utility>

#include "engine/tween/Launch.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {
namespace {

template <class T>
Tween valueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration, const Object* target) {
    // The ValueTween constructor only stores these; the getter is called in captureValues, so the
    // start value is the one found then.
    auto core = detail::makeTween<detail::ValueTween<T>>(std::move(get), std::move(set), end, duration);
    return detail::launch(core, target, "to");
}

}  // namespace

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
         const Object* target) {
    return valueTween(std::move(get), std::move(set), end, duration, target);
}

Tween to(std::function<int()> get, std::function<void(int)> set, int end, float duration, const Object* target) {
    return valueTween(std::move(get), std::move(set), end, duration, target);
}

Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration,
         const Object* target) {
    return valueTween(std::move(get), std::move(set), end, duration, target);
}

Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
         const Object* target) {
    return valueTween(std::move(get), std::move(set), end, duration, target);
}

}  // namespace engine::tween
