#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "game/play/PlayController.h"
#include "game/weapons/Canon.h"
#include "game/weapons/LaserHit.h"
#include "game/weapons/LazeBullet.h"
#include "game/weapons/LazeLine.h"
#include "game/weapons/RocketBullet.h"
#include "game/weapons/RocketPlugin.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using testing_support::ShotSize;

/// The rocket and laser cannons in a real run: their attachments work in the play scene, and
/// pictures of them go to $QUENVALE_WEAPON_SHOTS (a folder) for a person to look at.
class CannonWeaponsInPlayTest : public testing_support::PlayHarness, public ::testing::WithParamInterface<ShotSize> {
protected:
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(GameHarness::startupConfig(), GetParam());
    }

    /// Cannon `id` fires at the level's balls for `seconds`, the finger swaying across the field.
    void fireWith(int id, double seconds) {
        play().SetCanon(id);
        stepSeconds(0.6);  // the cannon settles on the ground
        pressToStart();
        ASSERT_EQ(play().GameStatus, quenvale::Game_Status::PLAYING);
        for (double t = 0.0; t < seconds; t += 0.25) {
            const float x = (static_cast<int>(t * 4.0) % 8 < 4 ? -0.6f : 0.6f);
            move(screenPointAt({x, 0.0f}));
            stepSeconds(0.25);
        }
    }

    void shoot(const std::string& name) {
        const char* folder = std::getenv("QUENVALE_WEAPON_SHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        writeShot(GetParam(), folder, name);
    }
};

TEST_P(CannonWeaponsInPlayTest, RocketsFlyAndExplodeInARun) {
    fireWith(3, 2.9);
    auto* pods = dynamic_cast<quenvale::RocketPlugin*>(canon().CanonPlugin.get());
    ASSERT_NE(pods, nullptr);
    EXPECT_TRUE(pods->gameObject().activeSelf());
    EXPECT_FALSE(world->findObjectsOfType<quenvale::RocketBullet>().empty()) << "the second pair is in the air";
    shoot("rockets");
}

TEST_P(CannonWeaponsInPlayTest, LasersSweepAndBurnInARun) {
    fireWith(5, 1.6);
    auto* arms = dynamic_cast<quenvale::LazeBullet*>(canon().CanonPlugin.get());
    ASSERT_NE(arms, nullptr);
    EXPECT_TRUE(arms->gameObject().activeInHierarchy());
    EXPECT_TRUE(arms->LeftLaze->gameObject().activeInHierarchy());
    shoot("lasers");
    fireWith(8, 1.2);
    shoot("lasers-photon");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CannonWeaponsInPlayTest,
                         ::testing::Values(ShotSize{720, 1280}, ShotSize{1920, 1080}), [](const auto& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
