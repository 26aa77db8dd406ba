#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/GameState.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Text;
class UiImage;
struct Sprite;
}  // namespace engine

namespace quenvale {

class ButtonShake;
class DialogManager;
class ModeGame;
class Popup;

/// The panel the play stage shows whenever no run is going on: level badge, coin balance, the
/// cannon's fire speed and power with the next upgrade's price, the buttons to the dialogs, and
/// the coin flight every reward dialog pays out through.
class MenuUI : public GameState {
public:
    static constexpr const char* _SCRIPT_NAME = "[MenuUI] --> ";
    /// The privacy-policy page (a setting of the content; see GameLinks::PrivacyPolicy).
    static std::string LUMO_PRIVACY_POLICY_URL();

    std::vector<std::shared_ptr<const engine::Sprite>> CoinSprites;
    engine::Ref<engine::UiImage> ImageMyCoin;
    engine::Ref<engine::GameObject> FlashSpeed;
    engine::Ref<engine::GameObject> FlashPower;
    engine::Ref<engine::Text> TextFireSpeed;
    engine::Ref<engine::UiImage> ImageCoinSpeed;
    engine::Ref<engine::Text> TextFirePower;
    engine::Ref<engine::UiImage> ImageCoinPower;
    engine::Ref<engine::Button> ButonUpgradeSpeed;
    engine::Ref<engine::Button> ButtonUpgradePower;
    engine::Ref<engine::Button> ButtonSetting;
    engine::Ref<engine::Button> ButtonShopCanon;
    engine::Ref<quenvale::ButtonShake> ButtonAdDailyReward;
    engine::Ref<engine::Button> ButtonRank;
    engine::Ref<engine::Button> ButtonDailyMission;
    engine::Ref<engine::Button> ButtonPrivacyPolicy;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Text> TextHighScore;
    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::Text> TextSwipeToPlay;
    engine::Ref<engine::UiImage> ImageTutUpgrade;
    engine::Ref<engine::UiImage> ImageArrow;
    engine::Ref<engine::UiImage> ImageDot;
    /// The level/survival switch, shown from level index 7 on.
    engine::Ref<quenvale::ModeGame> ModeGame;

    void UpgradePrice();
    void SetPriceUpgradeSpeed(std::int32_t price);
    void SetPriceUpgradePower(std::int32_t price);
    /// Starts a run when the play state is START; bound to the menu's play control.
    void StartGame();
    /// What the menu's play control calls on a press: StartGame in this frame's update, where
    /// runs have always started, so the same seed plays the same run however it was started.
    void StartGameThisFrame() { _startRequested = true; }
    void Open() override;
    void ShowTutorial();
    void UpdateMission();
    void StartAddCoinEffect(std::int32_t coin, const std::string& itemType, const std::string& itemId);
    /// Whether a coin flight is still on its way to the balance.
    bool CoinsInFlight() const { return !_unpaidFlights.empty(); }
    void ShowLeaderBoard();
    /// The periodic look at the ad daily reward: a new day of the month clears the day's count,
    /// and the button shakes while a video can be watched.
    void CheckAdDailyReward();
    /// Frames between two such looks.
    static constexpr std::int64_t AD_DAILY_CHECK_FRAMES = 300;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// A coin flight whose image 0 has not landed yet.
    struct UnpaidFlight {
        std::uint64_t Id;
        std::int32_t Coin;
        std::string ItemType;
        std::string ItemId;
    };

    void WireButtons();
    /// Shows the button only when its dialog can be made, and opens the dialog on a click.
    template <class Dialog>
    void WireDialogButton(engine::Button* button, const engine::Template* DialogManager::*prefab,
                          Dialog* (DialogManager::*property)());
    void UpgradeSpeed();
    void UpgradePower();
    /// The sound and the cannon's flash that follow either purchase.
    void AfterUpgrade();
    void HideTutorial();
    void PulsePrompt();
    /// One flying coin; `paysFlight` is the flight it credits on landing, or 0.
    void LaunchCoin(std::uint64_t paysFlight, float width, float height);
    void FlyCoinHome(const engine::Ref<engine::UiImage>& flying, std::uint64_t paysFlight);
    void PayFlight(std::uint64_t flight);

    bool _wired = false;
    bool _startRequested = false;
    float _pulseTime = 0.0f;
    engine::Tween _arrowBob;
    float _arrowRestY = 0.0f;
    std::uint64_t _lastFlight = 0;
    std::vector<UnpaidFlight> _unpaidFlights;
};

}  // namespace quenvale
