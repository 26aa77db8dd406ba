/*
 * Hands out clones of a template and takes them back, making a new one only when no free clone is
 * alive. Spawn first ensures that the template has a pool; the PoolMember added to each new clone
 * refers to that pool, so Despawn needs no template. A returned clone is only deactivated and rid
 * of its tweens, so whoever spawns it next must reset scale, colour and other state.
 */
#include "game/weapons/VemoPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenManager.h"

namespace quenvale {

VemoPool::Pool::Pool(const engine::Template* prefabTemplate, std::int32_t initialQuantity) : prefab(prefabTemplate) {
    // Reserved up front so that handing clones out and back within this size never allocates.
    inactive.reserve(static_cast<std::size_t>(std::max<std::int32_t>(initialQuantity, 0)));
}

engine::GameObject& VemoPool::Pool::Spawn(engine::Transform* parent) {
    engine::GameObject* clone = PopLiveClone();
    if (!clone) clone = &MakeClone();
    clone->setActive(true);
    clone->transform().setParent(parent, false);
    return *clone;
}

void VemoPool::Pool::Despawn(engine::GameObject& object) {
    object.setActive(false);
    engine::killTweensOf(&object, false);
    // A clone returned twice would be listed twice, and two later spawns would share it; hence the
    // rule of one return per spawn.
    inactive.emplace_back(&object);
}

engine::GameObject& VemoPool::Pool::MakeClone() {
    engine::GameObject& clone = prefab->instantiate();
    // Numbers start at 1 and count clones made, not spawns: the third clone of "Dust" is "Dust
    // (3)" however often it is reused.
    clone.setName(prefab->name() + " (" + std::to_string(nextId) + ")");
    ++nextId;
    clone.addComponent<PoolMember>(*this);
    return clone;
}

engine::GameObject* VemoPool::Pool::PopLiveClone() {
    // Handles of dead clones are dropped as they are met, so the loop ends with a live clone or an
    // empty list.
    while (!inactive.empty()) {
        engine::Ref<engine::GameObject> top = std::move(inactive.back());
        inactive.pop_back();
        // A clone already marked for destruction would vanish at the end of the frame under
        // whoever took it: it counts as gone.
        if (engine::GameObject* clone = top.get(); clone && !clone->destroyPending()) return clone;
    }
    return nullptr;
}

engine::GameObject& VemoPool::Spawn(const engine::Template* prefab, engine::Transform* parent) {
    Init(prefab, DEFAULT_POOL_SIZE);
    return PoolFor(prefab, "Spawn").Spawn(parent);
}

void VemoPool::Despawn(engine::GameObject& object) {
    if (auto* member = object.getComponent<PoolMember>()) {
        member->myPool.Despawn(object);
    } else {
        engine::destroy(object);
    }
}

void VemoPool::Preload(const engine::Template* prefab, engine::Transform* parent, std::int32_t quantity) {
    Init(prefab, quantity);
    Pool& pool = PoolFor(prefab, "Preload");
    std::vector<engine::GameObject*> spawned;
    spawned.reserve(static_cast<std::size_t>(std::max<std::int32_t>(quantity, 0)));
    // All are taken before any is returned; returning each at once would hand out the same clone
    // every time. With 2 live free clones and a quantity of 5, three are made.
    for (std::int32_t i = 0; i < quantity; ++i) spawned.push_back(&pool.Spawn(parent));
    for (engine::GameObject* clone : spawned) pool.Despawn(*clone);
}

void VemoPool::Init(const engine::Template* prefab, std::int32_t quantity) {
    // An existing pool is left as it is, so the quantity counts only on a template's first use.
    // Null is passed over here and refused by PoolFor.
    if (prefab) pools.try_emplace(prefab, prefab, quantity);
}

VemoPool::Pool& VemoPool::PoolFor(const engine::Template* prefab, const char* method) {
    auto found = pools.find(prefab);
    // Both callers run Init first, so only a null template gets here.
    if (found == pools.end())
        throw std::invalid_argument(std::string(_SCRIPT_NAME) + method + "(): no pool for a missing template");
    return found->second;
}

}  // namespace quenvale
