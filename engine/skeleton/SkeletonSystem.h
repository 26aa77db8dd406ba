#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Component;
class SkeletonPlayer;

/// Advances every enabled skeleton component once per frame, after LateUpdate and by the frame's
/// delta, so drawing shows this frame's pose including what Update and LateUpdate asked for.
/// (The world skeleton is a Renderer, which has no Update of its own.)
class SkeletonSystem : public EngineService {
public:
    explicit SkeletonSystem(Engine& engine);

    void add(SkeletonPlayer& player, const Component& owner);
    void remove(const SkeletonPlayer& player);
    std::size_t playerCount() const { return players_.size() - holes_; }

private:
    struct Entry {
        SkeletonPlayer* player;
        const Component* owner;
    };
    void tick();
    void compact();

    std::vector<Entry> players_;
    std::size_t holes_ = 0;
    bool ticking_ = false;
};

}  // namespace engine
