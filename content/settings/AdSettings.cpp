/*
 * Writes one ad network's application key and placement ids into the key table shared through
 * AdKeys.
 */
#include "content/settings/AdSettings.h"

#include "game/ads/AdKeys.h"
#include "game/ads/ostrel/AdNetworkManager.h"

namespace content::settings {

void applyAdSettings() {
    // A reference into the table: with a copy here, the assignments below would be lost on return.
    quenvale::AdKeys& keys = quenvale::AdKeys::ByNetwork[Ostrel::AdNetworkManager::NETWORK_KEY];
    keys.AppId = "wgrmzwsscosdazeezfbtnwrsuvecmzeulrhnlorzinhevoreqrppkfyphpdcpgagrbbhwt";
    keys.RewardedVideoTest = "ff5bb3daeb8eb8339dc4bf65";
    keys.RewardedVideoGameOverDialog = "3c40f2c6fa49a3b8b7e4c270";
    keys.RewardedVideoDialogIdleEarn = "a9a70f5ecb549405cb2a7f71";
    keys.RewardedVideoDialogSecondChance = "72a8929c00fd6ef940da1fbd";
    keys.RewardedVideoDialogAdDailyReward = "a735e1bb77f83e13af29a861";
}

}  // namespace content::settings
