/*
 * Moves the preview bullet by its velocity in the parent's units and returns it to the pool above
 * TOP_LIMIT.
 */
#include "game/weapons/BulletUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

void BulletUI::FixedUpdate() {
    engine::Transform& at = transform();
    at.setLocalPosition(at.localPosition() + _bulletVelocity * engine::Time::fixedDeltaTime());
    if (at.localPosition().y > TOP_LIMIT) VemoPool::Despawn(gameObject());
}

}  // namespace quenvale
