/*
 * Times paired rocket launches for a preview, without damage or a playfield. Awake and OnEnable
 * set the same head start, so each showing waits equally long for its first pair. Update then
 * calls SpawnRocket for each emitter present.
 */
#include "game/weapons/RocketPluginUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/weapons/CanonItem.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

void RocketPluginUI::Awake() { _time = FIRST_LAUNCH_TIME; }

void RocketPluginUI::OnEnable() { _time = FIRST_LAUNCH_TIME; }

void RocketPluginUI::Update() {
    _time += engine::Time::deltaTime();
    if (_time < _timeSpawn) return;
    _time = 0.0f;
    // A missing emitter skips its rocket; there is no fallback position as in RocketPlugin.
    if (const engine::Transform* left = RocketLEmitter.get()) SpawnRocket(left->position());
    if (const engine::Transform* right = RocketREmitter.get()) SpawnRocket(right->position());
}

void RocketPluginUI::SpawnRocket(engine::Vec2 position) {
    if (!RocketBulletUI) {
        engine::Log::debug(std::string(_SCRIPT_NAME) + "SpawnRocket(): no rocket template; nothing launched");
        return;
    }
    const quenvale::CanonItem* page = CanonItem.get();
    engine::Transform* parent = page ? page->PreviewParent() : transform().parent();
    engine::GameObject& rocket = VemoPool::Spawn(RocketBulletUI, parent);
    // Set in world space after parenting, so the rocket starts at the emitter whatever the
    // parent's offset.
    rocket.transform().setPosition(position);
}

}  // namespace quenvale
