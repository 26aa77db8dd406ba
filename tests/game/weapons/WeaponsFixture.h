#pragma once
#include <vector>

#include "content/cannons/CannonTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/field/Ball.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/GameHarness.h"

namespace testing_support {

/// A small play scene built by hand around the real cannon and bullet templates: a camera of size
/// 5 on 720 x 1280, a playfield 2.8125 x 5, a play controller that is PLAYING, a shield and a gun.
class WeaponsFixture : public GameHarness {
protected:
    static constexpr float kStep = engine::Time::kFixedDeltaTime;
    static constexpr float kHorz = 2.8125f;
    static constexpr float kVert = 5.0f;
    static constexpr float kGroundTop = -3.75f;

    void SetUp() override {
        GameHarness::SetUp();
        engine::GameObject& eye = engine::GameObject::create("Main Camera");
        eye.addComponent<engine::Camera>().orthographicSize = 5.0f;
        field = &engine::GameObject::create("FrameGame").addComponent<quenvale::FrameGame>();
        field->HorzExtent = kHorz;
        field->VertExtent = kVert;
        shield = &engine::GameObject::create("Shield");
        shield->setActive(false);
        gun = &engine::GameObject::create("Gun").addComponent<engine::AudioSource>();
        gun->setClip(engine::Resources<engine::AudioClip>::load(quenvale::DATA_RESOURCES::AUDIO::GUN_FIRE));
        play = &engine::GameObject::create("PlayController").addComponent<quenvale::PlayController>();
        play->FrameGame = field;
        play->Shield = shield;
        play->Gun = gun;
        play->GameStatus = quenvale::Game_Status::PLAYING;
        field->PlayController = play;
    }

    /// Cannon `id` standing on the ground at x = 0, as the play controller makes it.
    quenvale::Canon& makeCanon(int id = 0) {
        engine::GameObject& parent = engine::GameObject::create("CanonParent");
        parent.transform().setPosition({0.0f, kGroundTop});
        const engine::Template* made = engine::Templates::find(content::cannons::cannonTemplatePath(id));
        EXPECT_NE(made, nullptr);
        auto* canon = made->instantiate(&parent.transform()).getComponent<quenvale::Canon>();
        EXPECT_NE(canon, nullptr);
        play->Canon = canon;
        return *canon;
    }

    static const engine::Template& bulletTemplate() {
        return *engine::Templates::find(content::cannons::kBulletTemplatePath);
    }

    /// A still ball of `hearth` points whose centre is at `at` (no gravity, nothing moves it).
    quenvale::Ball& makeBall(engine::Vec2 at, float hearth, int size = 1) {
        engine::GameObject& o = engine::GameObject::create("Ball", &field->transform());
        o.setTag(quenvale::ObjectTags::BALL);
        o.setLayer(engine::Layers::nameToLayer(quenvale::PhysicsLayers::BALL));
        auto& body = o.addComponent<engine::Rigidbody2D>();
        body.setGravityScale(0.0f);
        auto& shape = o.addComponent<engine::CircleCollider2D>();
        auto& ball = o.addComponent<quenvale::Ball>();
        ball.Body = &body;
        ball.CircleShape = &shape;
        ball.InitBall(*field, size, hearth);
        o.transform().setPosition(at);
        return ball;
    }

    /// Frames of one fixed step's length until `count` fixed steps have run. (The engine counts
    /// whole steps against the float frame deltas, so now and then a frame holds none.)
    void fixedSteps(int count = 1) {
        for (int i = 0; i < count; ++i) {
            const double before = world->time().fixedTime;
            do world->runFrame(kStep);
            while (world->time().fixedTime == before);
        }
    }

    std::vector<quenvale::Bullet*> liveBullets() const { return world->findObjectsOfType<quenvale::Bullet>(); }

    engine::Vec2 screenPointAt(engine::Vec2 at) const { return engine::Camera::main()->worldToScreen(at); }

    quenvale::FrameGame* field = nullptr;
    quenvale::PlayController* play = nullptr;
    engine::GameObject* shield = nullptr;
    engine::AudioSource* gun = nullptr;
};

}  // namespace testing_support
