#pragma once
#include <cstdint>
#include <vector>

#include "game/save/CannonStatus.h"
#include "game/save/DateTime.h"

namespace quenvale {

/// The player's whole progress and settings, saved as one document by Preference. Every field
/// keeps its stored type; the order of the fields is the order of the document's elements.
class DataGame {
public:
    static constexpr int32_t CANNON_COUNT = 10;
    static constexpr int32_t MISSION_COUNT = 4;

    int32_t CurrenCanon = 0;
    bool IsMusic = true;
    bool IsSound = true;
    bool IsVibrate = true;
    bool FirstDie = false;
    bool FirstChangeMode = true;
    bool RateUs = false;
    bool IsLoginGG = false;
    std::vector<CannonStatus> CannonStatuses = InitialCannonStatuses();
    int32_t Coin = 0;
    float CoinUpgradeSpeed = 20.0f;
    float CoinUpgradePower = 20.0f;
    bool FirstOpen = true;
    std::vector<bool> DailyRewardStatus;
    int32_t LastDay = 0;
    int64_t LastOnlineTime = 0;  // local ticks; 0 means never
    int32_t DailyRewardCycleCount = 0;
    int64_t DailyRewardLastTime = 0;  // local ticks; 0 means never
    int32_t NumLose = 0;
    int32_t NumBallShoot = 0;
    int32_t NumUpgradeSpeed = 0;
    int32_t NumBossKill = 0;
    int32_t NumPlay = 0;
    std::vector<bool> DoneMi = std::vector<bool>(MISSION_COUNT, false);
    bool DoneMi2 = false;
    bool DoneMi4 = false;
    int32_t HighScore = 0;
    int32_t HighPercent = 0;
    int32_t CurrentLevel = 0;
    float FirePower = 1.0f;
    int32_t FireSpeed = 5;
    int32_t NumOfViewdDailyRewardAd = 0;
    DateTime LastTimeViewdDailyRewardAd;

    /// How many coins one dropped coin is worth; at least 1.
    int32_t CoinDrop() const;
    /// Clears the day's mission progress; losses and ad rewards are left alone.
    void ResetDailyReward();

    bool operator==(const DataGame&) const = default;

private:
    /// Cannons 0 and 1 are owned from the start, the rest are closed with no trials.
    static std::vector<CannonStatus> InitialCannonStatuses();
};

}  // namespace quenvale
