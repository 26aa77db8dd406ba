/*
 * Moves a preview rocket up in its parent's units and drops puffs behind it. Update handles
 * flight, the height limit and the puff timer, and EmitPuff gives each puff its own tweens, the
 * shrink being the one that returns it to VemoPool. Puffs are siblings of the rocket, so they stay
 * behind and can outlast it.
 */
#include "game/weapons/RocketUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

void RocketUI::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& at = transform();
    // At 400 units a second, a rocket starting at local y 0 passes the limit of 300 after about
    // 0.75 s.
    at.setLocalPosition(at.localPosition() + _velocity * dt);
    // Given back, the rocket still finishes this frame, so its last puff may leave with it.
    if (at.localPosition().y > TOP_LIMIT) VemoPool::Despawn(gameObject());
    _time += dt;
    if (_time < PUFF_INTERVAL) return;
    _time = 0.0f;
    EmitPuff();
}

void RocketUI::EmitPuff() {
    const float life = engine::Random::range(0.4f, 0.5f);
    const engine::Template* dust = engine::Random::range(0, 2) == 0 ? Dust1 : Dust2;
    if (!dust) return;
    engine::GameObject& puff = VemoPool::Spawn(dust, transform().parent());
    engine::Transform& place = puff.transform();
    place.setPosition(transform().position());
    // First put on the rocket in world space, then shifted locally, so the offset of up to 5
    // sideways and 20 down is in the parent's units.
    place.setLocalPosition(place.localPosition() + engine::Vec2{engine::Random::range(-5.0f, 5.0f), -20.0f});
    const float size = engine::Random::range(0.8f, 1.0f);
    // Undoes the shrink and turn left on a reused puff.
    place.setLocalScale({size, size});
    place.setLocalRotation(0.0f);
    engine::GameObject* self = &puff;
    engine::tween::scale(place, 0.0f, life).id(self).onComplete([self] { VemoPool::Despawn(*self); });
    engine::tween::localRotate(place, 180.0f, life, engine::tween::RotateMode::FastBeyond360).id(self);
    auto* image = puff.getComponent<engine::UiImage>();
    if (!image) return;
    image->color = Color1;
    engine::Sequence fade = engine::tween::sequence();
    // Each colour step takes half the life: at 0.5 s that is 0.25 s to Color2 and 0.25 s to white,
    // ending with the shrink.
    fade.append(engine::tween::to([image] { return image->color; }, [image](engine::Color c) { image->color = c; },
                                  Color2, life / 2.0f, image))
        .append(engine::tween::to([image] { return image->color; }, [image](engine::Color c) { image->color = c; },
                                  engine::Color::white(), life / 2.0f, image));
    fade.id(self);
}

}  // namespace quenvale
