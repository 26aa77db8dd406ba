#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace quenvale {

class EffectPool;

/// Carried by every clone an EffectPool makes: the way back to its pool, and the clone as its
/// template made it, restored when it is taken again.
class PooledEffect : public engine::Component {
public:
    PooledEffect(EffectPool& pool, const engine::Template& source);

    EffectPool& pool;
    const engine::Template& source;

private:
    friend class EffectPool;

    struct Placement {
        engine::Transform* transform;
        engine::Vec2 position;
        float rotation;
        engine::Vec2 scale;
        bool active;
    };
    struct Tint {
        engine::SpriteRenderer* sprite;
        engine::Color color;
    };

    /// Remembers the tree as it is now (right after the clone was made).
    void Remember();
    void Restore() const;

    std::vector<Placement> placements_;
    std::vector<Tint> tints_;
};

/// Keeps the clones of the frequent effects (drops, dust clouds, bursts and their puffs and
/// streaks) for reuse: a run sheds several a frame, and a fresh clone costs dozens of heap
/// allocations. A clone taken again looks exactly as a fresh one; one given back stays on show
/// until the next Flush, as an object being destroyed stays until the end of its frame.
class EffectPool {
public:
    EffectPool() = default;
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    /// A clone of `effect`, active under `parent`, as the template makes it.
    engine::GameObject& Take(const engine::Template& effect, engine::Transform& parent);
    /// Gives back a clone with the parts taken under it; an object no pool made is destroyed.
    static void Release(engine::GameObject& clone);
    /// Puts away the clones given back since the last flush, beside `owner` (parked clones go
    /// with its scene).
    void Flush(engine::Transform& owner);

private:
    void Park(engine::GameObject& clone, engine::Transform& parking);
    engine::GameObject* PopLive(const engine::Template& effect);

    std::unordered_map<const engine::Template*, std::vector<engine::Ref<engine::GameObject>>> free_;
    std::vector<engine::Ref<engine::GameObject>> released_;
    engine::Ref<engine::GameObject> parking_;
    std::vector<const engine::Object*> tweenTargets_;  // scratch, kept for its room
};

}  // namespace quenvale
