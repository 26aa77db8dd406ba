#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

/// Counts a loop over the tween list for as long as it runs, however it ends.
class IterationScope {
public:
    explicit IterationScope(int& depth) : depth_(depth) { ++depth_; }
    ~IterationScope() { --depth_; }
    IterationScope(const IterationScope&) = delete;
    IterationScope& operator=(const IterationScope&) = delete;

private:
    int& depth_;
};

/// A getter or setter that throws loses its tween, not the frame.
void updateGuarded(detail::TweenCore& tween, float dt) {
    try {
        tween.update(dt);
    } catch (const std::exception& e) {
        Log::error(std::string("[TweenManager] --> update(): a tween threw and was killed: ") + e.what());
        tween.killQuietly();
    } catch (...) {
        Log::error("[TweenManager] --> update(): a tween threw and was killed");
        tween.killQuietly();
    }
}

/// The running engine's manager if it has made one; looking up never creates one.
TweenManager* existingManager() { return Engine::exists() ? Engine::current().findService<TweenManager>() : nullptr; }

}  // namespace

TweenManager::TweenManager(Engine& engine) {
    engine.onPhase(FramePhase::Tweens, [this, &engine] { update(engine.time().frameDeltaTime); });
}

TweenManager::~TweenManager() { clear(); }

TweenManager* TweenManager::current() { return Engine::exists() ? &Engine::current().service<TweenManager>() : nullptr; }

void TweenManager::add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::update(float dt) {
    // Re-entered from a callback, the tweens would advance twice in one frame.
    if (updating_) return;
    updating_ = true;
    {
        IterationScope scope(iterating_);
        // Indexing (not iterators) and a fixed count: callbacks may add tweens, which wait a frame.
        const std::size_t count = tweens_.size();
        for (std::size_t i = 0; i < count; ++i) updateGuarded(*tweens_[i], dt);
    }
    updating_ = false;
    if (iterating_ == 0) sweep();
}

void TweenManager::sweep() {
    std::erase_if(tweens_, [](const auto& tween) { return !tween->isActive() || tween->nested(); });
}

void TweenManager::clear() {
    for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->killQuietly();
    if (iterating_ > 0) return;  // the running loop's owner sweeps them when it is done
    // Moved out first: destroying a tween's callbacks must not meet a half-cleared list.
    auto doomed = std::move(tweens_);
    tweens_.clear();
    doomed.clear();
}

int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return t->isActive() && !t->nested(); }));
}

template <class Action>
int TweenManager::forEachOf(const Object* object, Action action) {
    int affected = 0;
    // Fixed count and a held reference: completing a tween runs callbacks that may add tweens.
    IterationScope scope(iterating_);
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenCore> tween = tweens_[i];
        if (!tween->isActive() || tween->nested() || !tween->belongsTo(object)) continue;
        action(*tween);
        ++affected;
    }
    return affected;
}

int TweenManager::killTweensOf(const Object* object, bool complete) {
    return forEachOf(object, [complete](detail::TweenCore& t) { t.kill(complete); });
}

int TweenManager::pauseTweensOf(const Object* object) {
    return forEachOf(object, [](detail::TweenCore& t) { t.pause(); });
}

int TweenManager::playTweensOf(const Object* object) {
    return forEachOf(object, [](detail::TweenCore& t) { t.play(); });
}

int TweenManager::killTweensOfAny(std::span<const Object* const> objects) {
    const auto listed = [&](const Object* o) {
        return o && std::binary_search(objects.begin(), objects.end(), o, std::less<const Object*>());
    };
    int affected = 0;
    IterationScope scope(iterating_);
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const detail::TweenCore& tween = *tweens_[i];
        if (!tween.isActive() || tween.nested() || !(listed(tween.target()) || listed(tween.id))) continue;
        const std::shared_ptr<detail::TweenCore> held = tweens_[i];  // the kill may add tweens
        held->kill(false);
        ++affected;
    }
    return affected;
}

bool TweenManager::isTweening(const Object* object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [object](const auto& t) {
        return t->isActive() && !t->nested() && t->belongsTo(object);
    });
}

int killTweensOf(const Object* object, bool complete) {
    TweenManager* manager = existingManager();
    return manager ? manager->killTweensOf(object, complete) : 0;
}

int pauseTweensOf(const Object* object) {
    TweenManager* manager = existingManager();
    return manager ? manager->pauseTweensOf(object) : 0;
}

int playTweensOf(const Object* object) {
    TweenManager* manager = existingManager();
    return manager ? manager->playTweensOf(object) : 0;
}

int killTweensOfAny(std::span<const Object* const> objects) {
    TweenManager* manager = existingManager();
    return manager ? manager->killTweensOfAny(objects) : 0;
}

bool isTweening(const Object* object) {
    const TweenManager* manager = existingManager();
    return manager && manager->isTweening(object);
}

}  // namespace engine
