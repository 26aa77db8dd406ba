/*
 * Sets up boss fights on the real play stage with small, art-free bosses whose parts and places
 * the tests know. The templates are registered first, then BossPrefabs points at them, so a level
 * start goes through the game's own spawning code. Tests begin with startBossLevel and then read
 * the playfield, the effects and the recorded sounds through the helpers. The upgrades are fixed,
 * which makes a boss's hit points depend on the level alone.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/boss/BombBoss.h"
#include "game/boss/Boss.h"
#include "game/boss/Boss1.h"
#include "game/boss/Boss2.h"
#include "game/boss/BossHit.h"
#include "game/common/ObjectTags.h"
#include "game/effects/EffectController.h"
#include "game/field/Ball.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace boss_tests {

inline constexpr const char* kBomberPath = "Tests/Boss/Bomber";
inline constexpr const char* kStanderPath = "Tests/Boss/Stander";
inline constexpr const char* kBombPath = "Tests/Boss/Bomb";
inline constexpr const char* kBombFlashPath = "Tests/Boss/BombFlash";
// The height at which a boss comes to rest after dropping in from above.
inline constexpr float kHomeY = 2.0f;
inline const engine::Color kBlood{0.2f, 0.9f, 0.3f, 1.0f};

/// Small stand-ins for the real bosses: a hit area, the emitter points and a body, no art.
inline void buildBossParts(engine::GameObject& root, quenvale::Boss& boss) {
    root.transform().setLocalPosition({0.0f, kHomeY});
    auto& body = root.addComponent<engine::Rigidbody2D>();
    // Without gravity the boss stays at its height, and only pushes move it.
    body.setGravityScale(0.0f);
    body.setFreezeRotation(true);
    boss.Body = &body;
    // Solid and elastic: a pushed boss goes back and forth between the walls.
    auto& solid = root.addComponent<engine::CircleCollider2D>();
    solid.setRadius(0.8f);
    solid.setMaterial({.friction = 0.0f, .bounciness = 1.0f});

    auto& hitObject = engine::GameObject::create("Hit", &root.transform());
    hitObject.setTag(quenvale::ObjectTags::BOSS_HIT);
    auto& shape = hitObject.addComponent<engine::CircleCollider2D>();
    shape.setRadius(0.8f);
    // A trigger reports bullets without pushing back; the solid circle on the root does the
    // bouncing.
    shape.setTrigger(true);
    auto& hit = hitObject.addComponent<quenvale::BossHit>();
    hit.Boss = &boss;
    hit.BloodColor = kBlood;
    hit.CircleShape = &shape;
    boss.BossHit = &hit;

    auto& balls = engine::GameObject::create("BallPosition", &root.transform());
    balls.transform().setLocalPosition({0.0f, -0.5f});
    boss.BallPosition = &balls.transform();
}

// The order matters: each template looks up the ones it uses with Templates::find while it is
// being built or registered, so the flash comes before the bomb and the bomb before the bomber.
inline void registerTestBosses() {
    engine::Templates::add(kBombFlashPath, [](engine::GameObject&) {});
    engine::Templates::add(kBombPath, [](engine::GameObject& root) {
        root.setTag(quenvale::ObjectTags::BOMB);
        auto& view = root.addComponent<engine::SpriteRenderer>();
        root.addComponent<engine::Rigidbody2D>().setFreezeRotation(true);
        root.addComponent<engine::CircleCollider2D>().setRadius(0.3f);
        auto& bomb = root.addComponent<quenvale::BombBoss>();
        bomb.SpriteView = &view;
        bomb.BombEffect = engine::Templates::find(kBombFlashPath);
        bomb.BombEff = &engine::GameObject::create("Eff", &root.transform()).transform();
    });
    engine::Templates::add(kBomberPath, [](engine::GameObject& root) {
        auto& boss = root.addComponent<quenvale::Boss1>();
        buildBossParts(root, boss);
        boss.BoomBossPrefab = engine::Templates::find(kBombPath);
        auto& emitter = engine::GameObject::create("BombEmitter", &root.transform());
        emitter.transform().setLocalPosition({0.0f, -0.9f});
        boss.BombEmitter = &emitter.transform();
        auto& glow = engine::GameObject::create("EyeGlow", &root.transform()).addComponent<engine::SpriteRenderer>();
        glow.color.a = 0.0f;
        boss.EyeGlow = &glow;
    });
    engine::Templates::add(kStanderPath, [](engine::GameObject& root) {
        buildBossParts(root, root.addComponent<quenvale::Boss2>());
    });
}

/// The real play stage with the stand-in bosses behind BossPrefabs and the cannon's upgrades at
/// fire speed 10 and power 1.
class BossTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        // An ASSERT that fails in the harness's SetUp leaves only that function, so without this
        // check the lines below would run on a stage that did not open.
        if (HasFatalFailure()) return;
        registerTestBosses();
        // The first entry serves boss level indexes 4, 14 and 24, the second 9, 19 and 29.
        play().BossPrefabs = {engine::Templates::find(kBomberPath), engine::Templates::find(kStanderPath)};
        data().FireSpeed = 10;
        data().FirePower = 1.0f;
    }

    quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

    /// Starts the run at level index `levelIndex` with the cannon shielded (thrown balls would
    /// end it) and returns the boss.
    quenvale::Boss& startBossLevel(int levelIndex, bool shielded = true) {
        // The index counts from 0, while BossHitPoints counts levels from 1: index 4 is level 5.
        data().CurrentLevel = levelIndex;
        play().StartGame();
        if (shielded) canon().TimeImmortal = 1.0e6f;
        step();
        quenvale::Boss* boss = field().Boss.get();
        EXPECT_NE(boss, nullptr);
        return *boss;
    }

    // Null on an empty field. New balls are added at the end, so this is the one thrown last.
    quenvale::Ball* lastBall() { return field().Balls.empty() ? nullptr : field().Balls.back().get(); }

    // The list is emptied by hand because a destroyed object stays around until the frame ends,
    // and tests call this many times within one frame.
    void removeBalls() {
        for (const auto& ball : field().Balls)
            if (auto* live = ball.get()) engine::destroy(live->gameObject());
        field().Balls.clear();
    }

    // Counts live effects whose name starts with `name`. Inactive ones are back in the pool and
    // pending ones are about to go, so neither counts.
    int effectsNamed(const std::string& name) {
        int n = 0;
        for (const engine::Transform* child : effects().transform().children())
            if (child->gameObject().activeSelf() && !child->gameObject().destroyPending() &&
                child->gameObject().name().rfind(name, 0) == 0)
                ++n;
        return n;
    }

    int oneShotsOf(const std::string& path) {
        // The recorder files sounds under the clip's name, not its path, so the clip is loaded to
        // learn the name.
        const std::string clip = engine::Resources<engine::AudioClip>::load(path)->name();
        const auto* recorder = world->service<engine::AudioSystem>().recorder();
        return recorder ? static_cast<int>(recorder->count(engine::AudioEvent::Kind::OneShot, clip)) : 0;
    }
};

}  // namespace boss_tests
