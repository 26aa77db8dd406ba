/*
 * Supplies a new record's cannons, works out a dropped coin's worth from fire power and speed, and
 * clears the day's mission progress in memory only, so a save must follow.
 */
#include "game/save/DataGame.h"

#include "game/common/NumberCast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quenvale {

std::vector<CannonStatus> DataGame::InitialCannonStatuses() {
    std::vector<CannonStatus> cannons(CANNON_COUNT);
    for (int32_t i = 0; i < CANNON_COUNT; ++i) cannons[i] = CannonStatus{.IsOpen = i < 2, .NumTry = 0, .Id = i};
    return cannons;
}

int32_t DataGame::CoinDrop() const {
    const float speedShare = static_cast<float>(FireSpeed) / 10.0f;
    const float sum = FirePower + speedShare + 0.6f;
    const float value = sum * 0.75f;
    int32_t coins = truncateToInt32(value);
    // Whole fire power is the floor: with FirePower 10 and FireSpeed 5, 11.1 * 0.75 = 8.325
    // truncates to 8, so 10 is returned.
    if (static_cast<float>(coins) < FirePower) coins = truncateToInt32(FirePower);
    return coins < 1 ? 1 : coins;
}

void DataGame::ResetDailyReward() {
    NumBossKill = 0;
    NumPlay = 0;
    NumBallShoot = 0;
    NumUpgradeSpeed = 0;
    std::fill(DoneMi.begin(), DoneMi.end(), false);
    DoneMi2 = false;
    DoneMi4 = false;
}

}  // namespace quenvale
