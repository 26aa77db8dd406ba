#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/weapons/CanonPlugin.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace quenvale {

class Canon;

/// The rocket pods: while the cannon fires, a pair of rockets leaves them at a fixed interval.
class RocketPlugin : public CanonPlugin {
public:
    static constexpr const char* _SCRIPT_NAME = "[RocketPlugin] --> ";

    engine::Ref<quenvale::Canon> Canon;
    engine::Ref<engine::Transform> RocketLEmitter;
    engine::Ref<engine::Transform> RocketREmitter;
    const engine::Template* RocketBullet = nullptr;

private:
    float _timeSpawn = 1.67f;
    float _time = kFirstLaunchHead;

public:
    /// Where the launch count starts on every show: the first pair leaves half an interval later.
    static constexpr float kFirstLaunchHead = 0.84f;

    void SetVisible(bool visible) override;
    void SpawnRocket(engine::Vec2 position);

    void Update() override;
};

}  // namespace quenvale
