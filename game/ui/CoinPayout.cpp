#include "game/ui/CoinPayout.h"

#include <algorithm>
#include <limits>

#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/MenuUI.h"

namespace quenvale {

void PayCoins(std::int32_t coin, const std::string& itemType, const std::string& itemId) {
    PlayController* play = PlayController::Current();
    if (quenvale::MenuUI* menu = play ? play->MenuUI.get() : nullptr) {
        menu->StartAddCoinEffect(coin, itemType, itemId);
        return;
    }
    DataGame& data = Preference::Instance().DataGame;
    data.Coin = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{data.Coin} + coin, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace quenvale
