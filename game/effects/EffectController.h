#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"
#include "game/effects/EffectPool.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace quenvale {

class Ball;
class Boss;
class BossHit;
class Canon;
class PlayController;

/// Where gameplay asks for its effects: each call clones a template under this object and lets
/// the clone animate and remove itself. Drops, dust clouds and bursts come several a frame, so
/// their clones are recycled (a recycled clone starts as a fresh one would). The flashes of shots
/// and hits belong to the cannon and the ball and are only replayed.
class EffectController : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[EffectController] --> ";

    engine::Ref<quenvale::PlayController> PlayController;
    const engine::Template* PrefabExplo = nullptr;
    const engine::Template* PrefabDust = nullptr;
    const engine::Template* Blood = nullptr;
    const engine::Template* RocketEffect = nullptr;
    const engine::Template* TextBlood = nullptr;
    const engine::Template* PowerUp = nullptr;

    void StartDustEffect(const Ball& ball);
    void StartBleed(const Ball& ball);
    void StartBleed(const BossHit& bossHit);
    /// A rising damage number over the boss.
    void StartTextBlood(std::int32_t value, const Boss& boss);
    void StartBombEff(engine::Vec2 position, const engine::Template* bombEffect);
    void StartPowerUpEff(engine::Vec2 position);
    void StartRocketEff(engine::Vec2 position);
    void StartExploEffect(const Ball& ball);
    /// Lights the cannon's muzzle flash for a row just fired (the flash is the cannon's own).
    void StartMuzzleFlash(const Canon& canon);

    /// Drops per bleed for a cannon firing `fireSpeed` shots per second (draws for the slowest).
    static int DropCountFor(float fireSpeed);

    /// Puts away the recycled effects that ended in the frame before.
    void Update() override;

private:
    /// The current cannon's shots per second (100 when there is no cannon to ask).
    float CurrentFireSpeed() const;
    /// A fresh clone of `effect` under this object; null (logged) without a template.
    engine::GameObject* ClonePlain(const engine::Template* effect, const char* method);
    /// The same, returning its effect component; a clone without one is removed again.
    template <class T>
    T* Clone(const engine::Template* effect, const char* method);
    /// The same from the recycled clones.
    template <class T>
    T* Recycled(const engine::Template* effect, const char* method);

    EffectPool _pool;
};

}  // namespace quenvale
