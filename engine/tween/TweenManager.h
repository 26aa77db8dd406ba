#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

/// Owns and advances the engine's running tweens: once per frame, in the tween phase, by the
/// frame's game delta time. Tweens created during an update begin on the next one; tweens may be
/// killed at any time, from callbacks too.
class TweenManager final : public EngineService {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The running engine's manager, created on first use; null when no engine runs.
    static TweenManager* current();

    /// Kills every tween before the engine's objects go.
    void shutDown() override { clear(); }

    /// Advances every tween by `dt` seconds (a negative or non-finite dt counts as 0).
    void update(float dt);
    /// Kills every tween without running any callback.
    void clear();
    /// Tweens and sequences alive here (tweens inside sequences are counted with their sequence).
    int activeCount() const;

    /// Each of these affects the tweens and sequences whose target or id is exactly `object` (not
    /// its components or children) and returns how many it affected. Tweens inside a sequence
    /// are reached through their sequence.
    int killTweensOf(const Object* object, bool complete = false);
    int pauseTweensOf(const Object* object);
    int playTweensOf(const Object* object);
    bool isTweening(const Object* object) const;
    /// Kills, without completing them, the tweens and sequences whose target or id is among
    /// `objects` (sorted by std::less): one pass over the tweens for a whole tree of objects.
    int killTweensOfAny(std::span<const Object* const> objects);

    /// Takes a new tween; used by the tween factories.
    void add(std::shared_ptr<detail::TweenCore> tween);

private:
    template <class Action>
    int forEachOf(const Object* object, Action action);
    void sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    bool updating_ = false;
    int iterating_ = 0;  // loops over tweens_ in progress: the list must not shrink under them
};

// The same, on the running engine's manager (0 or false when there is none).
int killTweensOf(const Object* object, bool complete = false);
int pauseTweensOf(const Object* object);
int playTweensOf(const Object* object);
bool isTweening(const Object* object);
int killTweensOfAny(std::span<const Object* const> objects);

}  // namespace engine
