#pragma once
#include <map>
#include <string>

namespace Ostrel {

/// The keys of the game's ad networks: each field maps a network key to that network's value,
/// and each property gives the value of the network this object was made for.
class AdData {
public:
    /// Fills the maps from the game's ad settings; a network without settings gets empty values
    /// (and an error in the log), so every map holds an entry for `key`.
    explicit AdData(std::string key);

    const std::string& AppId() const { return _appId.at(_key); }
    const std::string& RewardedVideoTest() const { return _rewardedVideoTest.at(_key); }
    const std::string& RewardedVideoGameOverDialog() const { return _rewardedVideoGameOverDialog.at(_key); }
    const std::string& RewardedVideoDialogIdleEarn() const { return _rewardedVideoDialogIdleEarn.at(_key); }
    const std::string& RewardedVideoDialogSecondChance() const { return _rewardedVideoDialogSecondChance.at(_key); }
    const std::string& RewardedVideoDialogAdDailyReward() const { return _rewardedVideoDialogAdDailyReward.at(_key); }

private:
    using ByNetwork = std::map<std::string, std::string>;

    std::string _key;
    ByNetwork _appId;
    ByNetwork _rewardedVideoTest;
    ByNetwork _rewardedVideoGameOverDialog;
    ByNetwork _rewardedVideoDialogIdleEarn;
    ByNetwork _rewardedVideoDialogSecondChance;
    ByNetwork _rewardedVideoDialogAdDailyReward;
};

}  // namespace Ostrel
