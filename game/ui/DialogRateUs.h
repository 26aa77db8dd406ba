#pragma once
#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
}

namespace quenvale {

/// Asks once for a rating; five stars opens the game's store page, anything else just closes it.
class DialogRateUs : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogRateUs] --> ";

    engine::Ref<engine::Button> Button14Stars;
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Button> Button5Stars;

    void Start() override;
    /// Button5Stars: closes, then sends the player to the game's page in the store.
    void On5Stars();
};

}  // namespace quenvale
