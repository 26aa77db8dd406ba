#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace quenvale {

/// Recycles clones of templates that come and go many times a second (bullets, rockets, dust,
/// bombs, flakes). One pool per template, shared by the whole process and never cleared, so
/// clone numbers keep counting across plays. Main thread only.
class VemoPool {
public:
    static constexpr const char* _SCRIPT_NAME = "[VemoPool] --> ";
    static constexpr std::int32_t DEFAULT_POOL_SIZE = 3;

    /// The clones of one template. It never destroys them and has no upper bound.
    class Pool {
    public:
        Pool(const engine::Template* prefab, std::int32_t initialQuantity);
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        /// The most recently returned live clone, or a new one; active and under `parent`
        /// with its local placement unchanged.
        engine::GameObject& Spawn(engine::Transform* parent);
        /// Deactivates the clone, kills its own tweens without completing them and keeps it for
        /// reuse. Each spawned clone must come back exactly once.
        void Despawn(engine::GameObject& object);

        std::int32_t nextId = 1;
        /// Free clones, last returned on top. Weak handles: clones die with their parents.
        std::vector<engine::Ref<engine::GameObject>> inactive;
        const engine::Template* prefab;

    private:
        engine::GameObject& MakeClone();
        engine::GameObject* PopLiveClone();
    };

    /// Attached to every clone its pool makes, and to nothing else.
    class PoolMember : public engine::Component {
    public:
        explicit PoolMember(Pool& pool) : myPool(pool) {}
        Pool& myPool;
    };

    VemoPool() = delete;

    /// Throws std::invalid_argument for a null template (no pool is made, nothing spawned).
    static engine::GameObject& Spawn(const engine::Template* prefab, engine::Transform* parent);
    /// Gives a clone back to its pool; an object not made by a pool is destroyed.
    static void Despawn(engine::GameObject& object);
    /// Makes sure `quantity` free clones wait under `parent`, reusing free ones first.
    /// Throws std::invalid_argument for a null template.
    static void Preload(const engine::Template* prefab, engine::Transform* parent, std::int32_t quantity);

    /// Keyed by template identity (a template's address is stable for the process). Pools never
    /// move, so members may hold references to them. Read it; only VemoPool adds to it.
    inline static std::unordered_map<const engine::Template*, Pool> pools;

private:
    static void Init(const engine::Template* prefab, std::int32_t quantity);
    static Pool& PoolFor(const engine::Template* prefab, const char* method);
};

}  // namespace quenvale
