#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quenvale {

class RewardedAdController;

/// Pays a player who was away for more than ten minutes: coins for the time away, capped by what the player
/// has invested in upgrades, or three times that after a rewarded video.
class DialogIdleEarn : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogIdleEarn] --> ";

    engine::Ref<RewardedAdController> AdController;
    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::Button> ButtonCollect;
    engine::Ref<engine::Button> ButtonX3;

    /// The amount the last Show offered.
    std::int32_t CoinEarn() const { return _coinEarn; }

protected:
    std::int32_t _coinEarn = 0;
};

}  // namespace quenvale
