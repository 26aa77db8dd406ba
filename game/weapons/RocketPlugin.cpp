/*
 * Launches rockets from two emitters on a timer and arms them with the cannon's current values.
 * Update counts the time and calls SpawnRocket, which takes a clone from VemoPool, puts it under
 * the playfield and hands it start, limit and damage through SetInfo. SetVisible resets the count
 * before the object is switched on.
 */
#include "game/weapons/RocketPlugin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/weapons/Canon.h"
#include "game/weapons/RocketBullet.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

namespace {

void Log(const char* method, const std::string& message) {
    engine::Log::debug(std::string(RocketPlugin::_SCRIPT_NAME) + method + "(): " + message);
}

}  // namespace

void RocketPlugin::SetVisible(bool visible) {
    if (visible) _time = kFirstLaunchHead;
    CanonPlugin::SetVisible(visible);
}

void RocketPlugin::Update() {
    _time += engine::Time::deltaTime();
    if (_time < _timeSpawn) return;
    _time = 0.0f;
    // A missing emitter falls back to the plugin's own position, so two launches are tried either
    // way.
    for (const engine::Transform* emitter : {RocketLEmitter.get(), RocketREmitter.get()})
        SpawnRocket(emitter ? emitter->position() : transform().position());
}

void RocketPlugin::SpawnRocket(engine::Vec2 position) {
    quenvale::Canon* canon = Canon.get();
    auto* play = canon ? canon->PlayController.get() : nullptr;
    auto* field = play ? play->FrameGame.get() : nullptr;
    if (!field || !RocketBullet) {
        Log("SpawnRocket", "no cannon, playfield or rocket template; nothing launched");
        return;
    }
    engine::GameObject& made = VemoPool::Spawn(RocketBullet, &field->transform());
    auto* rocket = made.getComponent<quenvale::RocketBullet>();
    if (!rocket) {
        Log("SpawnRocket", "the rocket template has no RocketBullet component");
        // The clone is already active in the scene, so it must go back to the pool before leaving.
        VemoPool::Despawn(made);
        return;
    }
    const float scale = canon->transform().localScale().x;
    made.transform().setLocalScale({scale, scale});
    made.transform().setPosition(position);
    // Damage is fixed at launch: FirePower 10 and MaxSpeed 3 give 30, and later changes do not
    // reach rockets in flight.
    rocket->SetInfo(position, field->VertExtent, canon->FirePower * canon->MaxSpeed);
}

}  // namespace quenvale
