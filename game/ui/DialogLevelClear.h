#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

namespace quenvale {

/// Opens after a won level: confetti, the cleared level's number turning into the next one, the
/// level bonus paid once the dialog is open, and back to the menu on continue.
class DialogLevelClear : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogLevelClear] --> ";

    engine::Ref<engine::Text> TextLevel;
    std::shared_ptr<const engine::Sprite> Firework;
    engine::Ref<engine::Button> ButtonContinue;
    engine::Ref<engine::Text> TextCoinBonus;
    engine::Ref<engine::RectTransform> RectArea;

    /// Confetti pieces made per showing.
    static constexpr int CONFETTI_COUNT = 60;

    void Show() override;
    void OnShowComplete() override;
    void Start() override;
    /// ButtonContinue: back to the menu on a new background; after the seventh level the rating is
    /// asked for once, otherwise an interstitial comes from the third cleared level on.
    void OnContinue();

    /// The bonus of the current showing.
    std::int32_t CoinBonus() const { return _coinBonus; }

private:
    void LaunchConfetti();
    void LaunchConfettiPiece(engine::Transform& parent, float bottom, float width, float height);
    void AnimateLevelNumber();
    void PayBonus();
    /// Opens the rating prompt if this is its one time; false when it does not open.
    bool OfferRateUs();

    std::int32_t _coinBonus = 0;
    engine::Sequence _sequence;
    /// Whether the current showing's bonus has been credited.
    bool _bonusPaid = true;
};

}  // namespace quenvale
