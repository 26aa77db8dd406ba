/*
 * Prepares a stage where field tests place balls by hand and read back what became of them.
 * makeBall adds to the same field().Balls list that balls() reads, so hand-made balls and the
 * children of a split show up together, while oneShotsOf counts the sounds played.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/field/PlayfieldTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/app/BaseController.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/field/Ball.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace field_tests {

/// The real play stage with a run going on (PLAYING) but nothing spawned and the cannon put
/// away, so balls can be placed by hand.
class FieldTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the lines below would use a stage that may not be ready.
        if (HasFatalFailure()) return;
        content::field::registerPlayfieldTemplates();
        play().GameStatus = quenvale::Game_Status::PLAYING;
        canon().gameObject().setActive(false);
    }

    quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

    /// A free ball of `size` with `hearth` points at `at`, listed on the playfield.
    quenvale::Ball& makeBall(int size, float hearth, engine::Vec2 at = {0.0f, 0.0f}) {
        auto* ball = quenvale::BaseController::InstantiatePrefab<quenvale::Ball>(quenvale::DATA_RESOURCES::PREFAB::BALL);
        EXPECT_NE(ball, nullptr);
        ball->transform().setParent(&field().transform(), true);
        ball->InitBall(field(), size, hearth);
        ball->StartRig();
        // Placed last, so that nothing done to the transform during set-up can override `at`.
        ball->transform().setPosition(at);
        field().Balls.emplace_back(ball);
        return *ball;
    }

    // The result is a separate list, so a caller can loop over it while RemoveBall changes the
    // field's own.
    std::vector<quenvale::Ball*> balls() {
        std::vector<quenvale::Ball*> live;
        for (const auto& ball : field().Balls)
            if (ball) live.push_back(ball.get());
        return live;
    }

    int oneShotsOf(const std::string& path) {
        // The recorder is asked by clip name, not by path, so the clip is loaded to learn its
        // name.
        const std::string clip = engine::Resources<engine::AudioClip>::load(path)->name();
        const auto* recorder = world->service<engine::AudioSystem>().recorder();
        return recorder ? static_cast<int>(recorder->count(engine::AudioEvent::Kind::OneShot, clip)) : 0;
    }
};

}  // namespace field_tests
