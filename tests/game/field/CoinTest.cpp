/*
 * Follows a dropped coin from its fall to its pick-up by the cannon, which pays into the record
 * and the run's count, plays a sound and takes the coin off the field. Three tests call
 * OnTriggerEnter2D by hand with a chosen collider, leaving physics out. The one that relies on a
 * real contact must first switch the cannon back on, because the fixture puts it away.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/field/Coin.h"
#include "tests/game/field/FieldFixture.h"

namespace {

using quenvale::Coin;
using quenvale::Game_Status;

class CoinTest : public field_tests::FieldTest {
protected:
    Coin& dropCoin(engine::Vec2 at) {
        field().SpawnCoin(at);
        return *field().Coins.back();
    }
    engine::Collider2D& canonCollider() { return *canon().BoxShape; }
};

TEST_F(CoinTest, ACoinFallsAndComesToRestOnTheGround) {
    field().Ground->setMaterial(content::field::kGroundMaterial);
    Coin& coin = dropCoin({0.5f, 2.0f});
    stepSeconds(4.0);
    const float groundTop = field().Ground->bounds().max().y;
    // At rest the coin's centre is one radius, 0.15625, above the ground's top edge.
    EXPECT_NEAR(coin.transform().position().y, groundTop + 0.15625f, 0.02f);
    EXPECT_LT(std::abs(coin.Body->velocity().x), 0.01f);
    EXPECT_LT(std::abs(coin.transform().position().x), field().HorzExtent);
}

TEST_F(CoinTest, TheCannonCollectsACoinInAnyPlayState) {
    for (Game_Status status : {Game_Status::PLAYING, Game_Status::WAIT, Game_Status::GAMEOVER}) {
        play().GameStatus = status;
        const int balance = data().Coin;
        const int run = play().CurrentCoin;
        const int heard = oneShotsOf(quenvale::DATA_RESOURCES::AUDIO::COIN_COLLECT);
        Coin& coin = dropCoin({0.0f, 0.0f});
        // The handle outlives the coin: it turns empty once the object is destroyed, which is
        // checked after step(). The plain reference must not be used from then on.
        engine::Ref<Coin> handle = &coin;
        coin.OnTriggerEnter2D(canonCollider());
        EXPECT_EQ(data().Coin, balance + 1);
        EXPECT_EQ(play().CurrentCoin, run + 1);
        EXPECT_TRUE(field().Coins.empty());
        EXPECT_EQ(oneShotsOf(quenvale::DATA_RESOURCES::AUDIO::COIN_COLLECT), heard + 1);
        step();
        EXPECT_FALSE(handle);
    }
}

TEST_F(CoinTest, OnlyTheCannonPicksACoinUp) {
    Coin& coin = dropCoin({0.0f, 0.0f});
    coin.OnTriggerEnter2D(*field().Ground);
    EXPECT_EQ(field().Coins.size(), 1u);
    EXPECT_EQ(data().Coin, 0);
}

TEST_F(CoinTest, ACoinTouchingTheCannonIsCollected) {
    canon().gameObject().setActive(true);
    dropCoin(canonCollider().bounds().center);
    stepSeconds(0.1);
    EXPECT_TRUE(field().Coins.empty());
    EXPECT_EQ(data().Coin, 1);
}

TEST_F(CoinTest, TheBalanceSaturatesInsteadOfWrapping) {
    // This is the largest 32-bit int, so adding the coin's value would overflow.
    data().Coin = 2147483647;
    dropCoin({0.0f, 0.0f}).OnTriggerEnter2D(canonCollider());
    EXPECT_EQ(data().Coin, 2147483647);
}

}  // namespace
