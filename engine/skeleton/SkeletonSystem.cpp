/*
 * Advances the registered skeleton players once per frame, in order of registration, and lets
 * callbacks add or remove players during the walk. While ticking, removal only blanks an entry,
 * and the list is compacted afterwards. Players are held by raw pointer, so each must be removed
 * before it is destroyed.
 */
#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace engine {

SkeletonSystem::SkeletonSystem(Engine& engine) {
    players_.reserve(32);
    // The callback captures this, so the system must stay at its address for as long as the engine
    // can call it.
    engine.onPhase(FramePhase::Skeletons, [this] { tick(); });
}

void SkeletonSystem::add(SkeletonPlayer& player, const Component& owner) { players_.push_back({&player, &owner}); }

void SkeletonSystem::remove(const SkeletonPlayer& player) {
    for (Entry& e : players_)
        if (e.player == &player) {
            // Blanking keeps the running tick's indices stable; erasing would shift a later entry
            // into a place already passed and skip it.
            e.player = nullptr;
            ++holes_;
        }
    if (!ticking_) compact();
}

void SkeletonSystem::compact() {
    if (holes_ == 0) return;
    std::erase_if(players_, [](const Entry& e) { return e.player == nullptr; });
    holes_ = 0;
}

void SkeletonSystem::tick() {
    const float delta = Time::deltaTime();
    ticking_ = true;
    // Callbacks may enable or disable skeletons: ones added now wait for the next frame.
    const std::size_t count = players_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Taken by copy, because a callback that adds a player can reallocate players_ and would
        // leave a reference dangling.
        const Entry e = players_[i];
        if (!e.player) continue;
        try {
            e.player->advance(delta);
        } catch (const std::exception& error) {
            // One failing callback must not stop the frame, as with behaviour hooks.
            Log::error("exception in the skeleton animation of '" + e.owner->gameObject().name() + "': " + error.what());
        }
    }
    ticking_ = false;
    // Drops the entries blanked during the loop, now that no index into the list is in use.
    compact();
}

}  // namespace engine
