#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "content/field/PlayfieldTemplates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Png.h"
#include "game/field/Ball.h"
#include "game/field/FrameGame.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::Ball;
using quenvale::Game_Status;

class PlayfieldRunTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        if (HasFatalFailure()) return;
        content::field::registerPlayfieldTemplates();
        field().Ground->setMaterial(content::field::kGroundMaterial);
    }
    quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

};

/// A second level played by the built-in player: balls slide in, split into smaller ones under
/// fire and drop coins the cannon collects, and none leaves the field. With QUENVALE_FIELD_RUN_SHOT
/// set, a mid-run picture is written there.
TEST_F(PlayfieldRunTest, BallsSlideInAndSplitUnderFireWithinTheField) {
    data().CurrentLevel = 1;
    quenvale::AutoPlayer::Install();
    for (int i = 0; i < 120 && play().GameStatus != Game_Status::PLAYING; ++i) step();
    ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
    bool shot = false;
    for (int frame = 0; frame < 60 * 14 && play().GameStatus == Game_Status::PLAYING; ++frame) {
        step();
        if (!shot && frame == 60 * 7) {
            shot = true;
            if (const char* path = std::getenv("QUENVALE_FIELD_RUN_SHOT")) {
                std::string error;
                EXPECT_TRUE(engine::writePng(screenshot(), path, error)) << error;
            }
        }
        for (const auto& ref : field().Balls)
            if (Ball* ball = ref.get()) {
                EXPECT_LT(ball->transform().position().y + ball->WorldRadius(), 5.0f) << "a ball left the top";
                EXPECT_LT(std::abs(ball->transform().position().x), field().HorzExtent + 2.0f * ball->WorldRadius());
            }
    }
    EXPECT_GT(data().NumBallShoot, 3);
    EXPECT_GT(data().Coin, 0);  // the cannon swept up dropped coins
}

}  // namespace
