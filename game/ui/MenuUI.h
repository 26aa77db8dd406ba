#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/GameState.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
struct Sprite;
}  // namespace engine

namespace quenvale {

class ButtonShake;
class ModeGame;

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
    /// The level/survival selector; arrives with survival mode (null until then).
    engine::Ref<quenvale::ModeGame> ModeGame;

    void UpgradePrice();
    void SetPriceUpgradeSpeed(std::int32_t price);
    void SetPriceUpgradePower(std::int32_t price);
    /// Starts a run when the play state is START; bound to the menu's play control.
    void StartGame();
    void Open() override;
    void ShowTutorial();
    void UpdateMission();
    void StartAddCoinEffect(std::int32_t coin, const std::string& itemType, const std::string& itemId);
    void ShowLeaderBoard();

    void Start() override;
    void Update() override;
};

}  // namespace quenvale
