#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace quenvale {

class CanonItem;

/// The rocket attachment's shop preview: a pair of small rockets from the two pods at a fixed
/// interval while the page is in focus.
class RocketPluginUI : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[RocketPluginUI] --> ";
    /// Where the launch timer starts whenever the preview is shown: the first pair leaves 0.83 s later.
    static constexpr float FIRST_LAUNCH_TIME = 0.84f;

    engine::Ref<quenvale::CanonItem> CanonItem;
    engine::Ref<engine::Transform> RocketLEmitter;
    engine::Ref<engine::Transform> RocketREmitter;
    /// Carries a RocketUI.
    const engine::Template* RocketBulletUI = nullptr;

    void SpawnRocket(engine::Vec2 position);
    float TimeSinceLaunch() const { return _time; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float _timeSpawn = 1.67f;
    float _time = FIRST_LAUNCH_TIME;
};

}  // namespace quenvale
