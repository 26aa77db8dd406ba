#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

/// Tween factories. Every tween joins the running engine's TweenManager and starts playing on its
/// next update; start values are read when it starts (after any delay). Without a running engine
/// a factory logs an error and returns an empty handle.
namespace engine::tween {

/// Fast turns the short way to the target angle, landing on it normalised to [0, 360);
/// FastBeyond360 takes the angle as given, so 720 turns twice.
enum class RotateMode { Fast, FastBeyond360 };

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
         const Object* target = nullptr);
/// Interpolated as a float and rounded to the nearest whole number, ties to even.
Tween to(std::function<int()> get, std::function<void(int)> set, int end, float duration,
         const Object* target = nullptr);
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration,
         const Object* target = nullptr);
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
         const Object* target = nullptr);

/// The same for any callables: the value type is the getter's result.
template <class Get, class Set>
    requires std::is_invocable_v<Get&> && (!std::is_same_v<std::remove_cvref_t<Get>, std::function<std::invoke_result_t<Get&>()>>)
Tween to(Get get, Set set, std::invoke_result_t<Get&> end, float duration, const Object* target = nullptr) {
    using T = std::remove_cvref_t<std::invoke_result_t<Get&>>;
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                      std::is_same_v<T, Color>,
                  "tweened values are float, int, Vec2 or Color");
    return to(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), end, duration, target);
}

// Transform tweens target the transform: they die with it.
Tween move(Transform& transform, Vec2 end, float duration);
Tween moveX(Transform& transform, float end, float duration);
Tween moveY(Transform& transform, float end, float duration);
Tween localMove(Transform& transform, Vec2 end, float duration);
Tween localMoveX(Transform& transform, float end, float duration);
Tween localMoveY(Transform& transform, float end, float duration);
/// Local scale.
Tween scale(Transform& transform, Vec2 end, float duration);
Tween scale(Transform& transform, float uniformEnd, float duration);
Tween scaleX(Transform& transform, float end, float duration);
Tween scaleY(Transform& transform, float end, float duration);
/// World rotation in degrees.
Tween rotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween localRotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);

/// Shakes: vibrato × duration moves, each in a random direction within `randomness` degrees
/// of the opposite of the previous one, scaled per axis by `strength` and fading to nothing when
/// `fadeOut`. The value ends exactly where it started. Directions come from engine::Random,
/// so a seed reproduces a shake.
Tween shake(std::function<Vec2()> get, std::function<void(Vec2)> set, float duration, Vec2 strength,
            int vibrato = 10, float randomness = 90.0f, bool fadeOut = true, const Object* target = nullptr);
/// Local position.
Tween shakePosition(Transform& transform, float duration, Vec2 strength = {1.0f, 1.0f}, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween shakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
/// Local scale.
Tween shakeScale(Transform& transform, float duration, Vec2 strength = {1.0f, 1.0f}, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween shakeScale(Transform& transform, float duration, float strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);

/// Punches: out by `punch`, then back and forth `vibrato` times a second with a fading swing
/// (`elasticity` 1 swings as far past the start, 0 only back to it); ends where it started.
Tween punchPosition(Transform& transform, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween punchScale(Transform& transform, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

/// Runs `call` after `seconds` of game time (the call is the tween's onComplete: completing the
/// tween early runs it; killing it without completing does not).
Tween delayedCall(float seconds, std::function<void()> call, const Object* target = nullptr);

/// An empty sequence, playing from its next update.
Sequence sequence();

}  // namespace engine::tween
