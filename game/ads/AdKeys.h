#pragma once
#include <map>
#include <string>

namespace quenvale {

/// One ad network's keys: its application key and the zone id of each rewarded placement.
/// Settings that content fills in at start-up, by network key, before any ad manager is made.
struct AdKeys {
    std::string AppId;
    std::string RewardedVideoTest;
    std::string RewardedVideoGameOverDialog;
    std::string RewardedVideoDialogIdleEarn;
    std::string RewardedVideoDialogSecondChance;
    std::string RewardedVideoDialogAdDailyReward;

    inline static std::map<std::string, AdKeys> ByNetwork;
};

}  // namespace quenvale
