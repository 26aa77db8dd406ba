/*
 * Copies the game's ad settings, grouped there by network, into one map per field, so that a
 * getter needs a single lookup by _key.
 */
#include "game/ads/ostrel/AdData.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdKeys.h"

namespace Ostrel {

AdData::AdData(std::string key) : _key(std::move(key)) {
    for (const auto& [network, keys] : quenvale::AdKeys::ByNetwork) {
        _appId[network] = keys.AppId;
        _rewardedVideoTest[network] = keys.RewardedVideoTest;
        _rewardedVideoGameOverDialog[network] = keys.RewardedVideoGameOverDialog;
        _rewardedVideoDialogIdleEarn[network] = keys.RewardedVideoDialogIdleEarn;
        _rewardedVideoDialogSecondChance[network] = keys.RewardedVideoDialogSecondChance;
        _rewardedVideoDialogAdDailyReward[network] = keys.RewardedVideoDialogAdDailyReward;
    }
    // Checking one map is enough, since the loop fills all six for each network.
    if (_appId.contains(_key)) return;
    engine::Log::error("AdData: no ad keys are set for the network '" + _key + "'; its ads cannot load");
    // The getters use at(), which throws for a missing key; the empty entries let them return an
    // empty string instead.
    for (ByNetwork* map : {&_appId, &_rewardedVideoTest, &_rewardedVideoGameOverDialog, &_rewardedVideoDialogIdleEarn,
                           &_rewardedVideoDialogSecondChance, &_rewardedVideoDialogAdDailyReward})
        map->try_emplace(_key);
}

}  // namespace Ostrel
