#pragma once
#include "engine/core/Object.h"
#include "game/weapons/CanonPlugin.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quenvale {

class Canon;
class LazeLine;

/// The laser arms: two beams that sweep from side to side while the cannon fires.
class LazeBullet : public CanonPlugin {
public:
    static constexpr const char* _SCRIPT_NAME = "[LazeBullet] --> ";

    engine::Ref<quenvale::Canon> Canon;
    engine::Ref<quenvale::LazeLine> LeftLaze;
    engine::Ref<quenvale::LazeLine> RightLaze;
    engine::Ref<engine::SpriteRenderer> HandLeft;
    engine::Ref<engine::SpriteRenderer> HandRight;

    void Start() override;
    void Update() override;

private:
    void FollowArms();
};

}  // namespace quenvale
