/*
 * Checks two rules of the saved record: the coins paid for a given fire power and fire speed, and
 * the daily reset that clears mission progress. Each test builds its own records in memory, so
 * nothing is loaded or stored and the order of the tests does not matter.
 */
#include "game/save/DataGame.h"

#include <gtest/gtest.h>

#include <limits>

namespace quenvale {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

TEST(DataGame, CoinDropFollowsFirePowerAndSpeed) {
    struct Case {
        float firePower;
        int32_t fireSpeed;
        int32_t coins;
    };
    // The sums noted here fit 0.75 * FirePower + 0.075 * FireSpeed + 0.45: for 2 and 10 that is
    // 1.5 + 0.75 + 0.45 = 2.7, paid as 2.
    const Case cases[] = {
        {1.0f, 5, 1},       // 1.575 truncated
        {2.0f, 10, 2},      // 2.7
        {3.5f, 20, 4},      // 4.575
        {10.0f, 5, 10},     // 8.325, raised to the truncated fire power
        {10.9f, 5, 10},     // 9, raised to the fire power truncated, not rounded
        {0.0f, 0, 1},       // 0.45 gives 0, never below 1
        {1.0f, -100, 1},    // negative value truncates toward zero, then the floor of 1
        {-5.0f, 0, 1},
        {1.0f, kMaxInt, 161061280},  // the speed share is computed in floats
        {3.0e9f, 5, kMaxInt},        // beyond int32 saturates
        {kInf, 5, kMaxInt},
        {-kInf, 5, 1},
        {kNaN, 5, 1},
    };
    for (const Case& c : cases) {
        DataGame record;
        record.FirePower = c.firePower;
        record.FireSpeed = c.fireSpeed;
        EXPECT_EQ(record.CoinDrop(), c.coins) << "FirePower " << c.firePower << ", FireSpeed " << c.fireSpeed;
    }
}

TEST(DataGame, ResetDailyRewardClearsOnlyTheDaysMissions) {
    DataGame record;
    record.NumBossKill = 2;
    record.NumPlay = 51;
    record.NumBallShoot = 600;
    record.NumUpgradeSpeed = 11;
    record.DoneMi = {true, true, false, true, true};
    record.DoneMi2 = true;
    record.DoneMi4 = true;
    record.NumLose = 12;
    record.NumOfViewdDailyRewardAd = 3;
    record.Coin = 900;
    record.DailyRewardCycleCount = 4;

    // Comparing whole records also catches a reset that touches Coin or the reward cycle. A field
    // still at its initial value here would not show being reset to it.
    DataGame expected = record;
    expected.NumBossKill = 0;
    expected.NumPlay = 0;
    expected.NumBallShoot = 0;
    expected.NumUpgradeSpeed = 0;
    // Five flags stay five: the reset clears them without cutting the list to its initial length.
    expected.DoneMi = {false, false, false, false, false};
    expected.DoneMi2 = false;
    expected.DoneMi4 = false;

    record.ResetDailyReward();
    EXPECT_TRUE(record == expected);
    EXPECT_EQ(record.NumLose, 12);
    EXPECT_EQ(record.NumOfViewdDailyRewardAd, 3);
}

}  // namespace
}  // namespace quenvale
