/*
 * Sends a coin payment either to the menu's effect or straight into the save record.
 */
#include "game/ui/CoinPayout.h"

#include "game/common/NumberCast.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/MenuUI.h"

namespace quenvale {

void PayCoins(std::int32_t coin, const std::string& itemType, const std::string& itemId) {
    PlayController* play = PlayController::Current();
    if (quenvale::MenuUI* menu = play ? play->MenuUI.get() : nullptr) {
        menu->StartAddCoinEffect(coin, itemType, itemId);
        // Leaving here keeps the coins from being credited a second time below.
        return;
    }
    DataGame& data = Preference::Instance().DataGame;
    // No save is requested here; that is left to the caller.
    data.Coin = addSaturating(data.Coin, coin);
}

}  // namespace quenvale
