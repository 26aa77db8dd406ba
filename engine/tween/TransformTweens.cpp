/*
 * Builds the tweens that move, scale and rotate a Transform. A factory supplies a getter and a
 * setter for one property, or for one axis of it, and transformTween() wraps them in a ValueTween
 * and launches it with the transform as target. The lambdas hold a raw pointer, so they count on
 * the core checking that target before it applies a value.
 */
#include "engine/core/Transform.h"
#include "engine/tween/Angles.h"
#include "engine/tween/Launch.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {
namespace {

// Callers have to name T, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
Tween transformTween(Transform& transform, std::function<T()> get, std::function<void(T)> set, T end,
                     float duration, const char* factory,
                     typename detail::ValueTween<T>::EndsHook hook = nullptr) {
    auto core = detail::makeTween<detail::ValueTween<T>>(std::move(get), std::move(set), end, duration, hook);
    return detail::launch(core, &transform, factory);
}

Tween rotation(Transform& transform, float degrees, float duration, RotateMode mode, bool local) {
    Transform* t = &transform;
    // Fast is the one mode that passes the shortestRotationEnds hook; with another mode the hook
    // is null.
    auto hook = mode == RotateMode::Fast ? &detail::shortestRotationEnds : nullptr;
    // Getter and setter must use the same space. Reading one and writing the other would make a
    // rotated parent's child jump at start.
    if (local)
        return transformTween<float>(
            transform, [t] { return t->localRotation(); }, [t](float r) { t->setLocalRotation(r); }, degrees,
            duration, "localRotate", hook);
    return transformTween<float>(
        transform, [t] { return t->rotation(); }, [t](float r) { t->setRotation(r); }, degrees, duration, "rotate",
        hook);
}

}  // namespace

Tween move(Transform& transform, Vec2 end, float duration) {
    Transform* t = &transform;
    return transformTween<Vec2>(
        transform, [t] { return t->position(); }, [t](Vec2 p) { t->setPosition(p); }, end, duration, "move");
}

// y is read again at each step instead of being captured, so moveX() and moveY() can run together
// on one transform without undoing each other.
Tween moveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return transformTween<float>(
        transform, [t] { return t->position().x; }, [t](float x) { t->setPosition({x, t->position().y}); }, end,
        duration, "moveX");
}

Tween moveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return transformTween<float>(
        transform, [t] { return t->position().y; }, [t](float y) { t->setPosition({t->position().x, y}); }, end,
        duration, "moveY");
}

// The end is in the space of localPosition(), not that of move().
Tween localMove(Transform& transform, Vec2 end, float duration) {
    Transform* t = &transform;
    return transformTween<Vec2>(
        transform, [t] { return t->localPosition(); }, [t](Vec2 p) { t->setLocalPosition(p); }, end, duration,
        "localMove");
}

// The other axis is read fresh as in moveX(). A localMove() running at the same time still writes
// both axes, so whichever is applied later wins.
Tween localMoveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return transformTween<float>(
        transform, [t] { return t->localPosition().x; },
        [t](float x) { t->setLocalPosition({x, t->localPosition().y}); }, end, duration, "localMoveX");
}

Tween localMoveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return transformTween<float>(
        transform, [t] { return t->localPosition().y; },
        [t](float y) { t->setLocalPosition({t->localPosition().x, y}); }, end, duration, "localMoveY");
}

// Animates localScale(), whereas move() and rotate() work on position() and rotation().
Tween scale(Transform& transform, Vec2 end, float duration) {
    Transform* t = &transform;
    return transformTween<Vec2>(
        transform, [t] { return t->localScale(); }, [t](Vec2 s) { t->setLocalScale(s); }, end, duration, "scale");
}

// Both axes get the same end but keep their own starts: {1, 2} scaled to 3 arrives at {3, 3}, with
// x covering twice the distance of y.
Tween scale(Transform& transform, float uniformEnd, float duration) {
    return scale(transform, Vec2{uniformEnd, uniformEnd}, duration);
}

// Leaves y as it finds it, so a scaleY() with another duration can overlap.
Tween scaleX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return transformTween<float>(
        transform, [t] { return t->localScale().x; }, [t](float x) { t->setLocalScale({x, t->localScale().y}); },
        end, duration, "scaleX");
}

Tween scaleY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return transformTween<float>(
        transform, [t] { return t->localScale().y; }, [t](float y) { t->setLocalScale({t->localScale().x, y}); },
        end, duration, "scaleY");
}

// The angle is the end value unless relative() is called on the returned handle before the tween
// starts.
Tween rotate(Transform& transform, float degrees, float duration, RotateMode mode) {
    return rotation(transform, degrees, duration, mode, false);
}

Tween localRotate(Transform& transform, float degrees, float duration, RotateMode mode) {
    return rotation(transform, degrees, duration, mode, true);
}

}  // namespace engine::tween
