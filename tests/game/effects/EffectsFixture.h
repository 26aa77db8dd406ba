#pragma once
#include <gtest/gtest.h>

#include <string>

#include "content/art/EffectArt.h"
#include "content/art/Fonts.h"
#include "content/art/PlayArt.h"
#include "content/effects/PlayEffectTemplates.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/EffectController.h"
#include "game/field/Ball.h"
#include "game/play/PlayController.h"
#include "game/weapons/Canon.h"
#include "tests/support/engine/EngineTest.h"

namespace effects_tests {

using engine::GameObject;
using engine::Vec2;

/// A fresh engine with the effect pictures and templates, an EffectController at the origin and
/// hand-made balls (a Ball component with its sprite and circle, fields set directly).
class EffectsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::seed(6);
        content::art::registerFonts();
        content::art::registerPlayArt();
        content::art::registerEffectArt();
        content::effects::registerPlayEffectTemplates();
        controller = &GameObject::create("EffectController").addComponent<quenvale::EffectController>();
        controller->PrefabExplo = prefab(content::effects::kExploPrefab);
        controller->PrefabDust = prefab(content::effects::kDustPrefab);
        controller->Blood = prefab(content::effects::kBloodPrefab);
        controller->RocketEffect = prefab(content::effects::kRocketEffectPrefab);
        controller->TextBlood = prefab(content::effects::kTextBloodPrefab);
        controller->PowerUp = prefab(content::effects::kPowerUpPrefab);
    }

    static const engine::Template* prefab(const std::string& path) {
        const engine::Template* found = engine::Templates::find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    /// A ball of radius 0.5 in its own units, scaled uniformly by `scale`.
    quenvale::Ball& makeBall(std::int32_t size, float scale, Vec2 at,
                             engine::Color color = engine::Color::rgb8(255, 63, 129)) {
        GameObject& o = GameObject::create("Ball");
        o.transform().setPosition(at);
        o.transform().setLocalScale({scale, scale});
        auto& view = o.addComponent<engine::SpriteRenderer>();
        view.sprite = content::kit::paint::sprite(content::art::ballSpritePath(1));
        view.color = color;
        view.sortingOrder = 10;
        auto& circle = o.addComponent<engine::CircleCollider2D>();
        circle.setRadius(0.5f);
        circle.setTrigger(true);
        auto& ball = o.addComponent<quenvale::Ball>();
        ball.Size = size;
        ball.Hearth = 10.0f;
        ball.SpriteView = &view;
        ball.CircleShape = &circle;
        return ball;
    }

    /// Gives the controller a play controller whose cannon fires `fireSpeed` shots a second. Both
    /// sit on an inactive object, so neither runs.
    void setFireSpeed(float fireSpeed) {
        GameObject& holder = GameObject::create("Play");
        holder.setActive(false);
        auto& play = holder.addComponent<quenvale::PlayController>();
        auto& canon = holder.addComponent<quenvale::Canon>();
        canon.FireSpeed = fireSpeed;
        play.Canon = &canon;
        controller->PlayController = &play;
    }

    /// The controller's direct children of the given name (effects are named after their template).
    int effectsNamed(const std::string& name) const { return childrenNamed(controller->transform(), name); }

    static int childrenNamed(const engine::Transform& parent, const std::string& name) {
        int count = 0;
        for (const engine::Transform* child : parent.children())
            if (child->gameObject().name() == name && !child->gameObject().destroyPending()) ++count;
        return count;
    }

    static GameObject& onlyChild(const engine::Transform& parent) {
        EXPECT_EQ(parent.childCount(), 1);
        return parent.child(0)->gameObject();
    }

    quenvale::EffectController* controller = nullptr;
};

}  // namespace effects_tests
