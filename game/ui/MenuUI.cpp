/*
 * Runs the menu between runs: it sells cannon upgrades, opens dialogs, pays out coin rewards and
 * shows the current balance. Purchases and payouts change the saved game data directly, then
 * repaint the prices and request a save. A reward is first noted as an unpaid flight and reaches
 * the balance when its paying coin lands, or when the panel is destroyed. Each update handles a
 * requested start, rewrites the live texts, looks at the daily reward at intervals and animates
 * the prompt. Buttons are wired once, by whichever of Start and Open comes first.
 */
#include "game/ui/MenuUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/OpenUrl.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/common/GameLinks.h"
#include "game/common/NumberCast.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/DialogAdDailyReward.h"
#include "game/ui/DialogDailyMission.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/FormatUtil.h"
#include "game/ui/ModeGame.h"
#include "game/ui/Popup.h"
#include "game/weapons/Canon.h"

namespace quenvale {
namespace {

constexpr engine::Color kGreyed{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kFaded{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A slow breath: the prompt swells by a few percent and back, inviting without shouting.
constexpr float kPulseSeconds = 1.3f;
constexpr float kPulseGrowth = 0.07f;
constexpr float kTwoPi = 6.2831853f;

// The mode switch shows from level index 7 on.
constexpr std::int32_t kLastLevelWithoutModes = 6;

constexpr float kArrowBob = 10.0f;
constexpr float kArrowBobSeconds = 0.3f;

constexpr int kFewestFlyingCoins = 20;
constexpr int kMostFlyingCoins = 29;
constexpr float kFlyingCoinScale = 0.85f;
constexpr float kFlightPause = 0.3f;
constexpr float kFlightFadeAlpha = 0.2f;

// Returned by reference, so changes made through it land in the stored data itself and not in a
// copy.
DataGame& Data() { return Preference::Instance().DataGame; }

/// Toward zero; NaN is 0 and values beyond the range stop at its ends.
std::int32_t Truncate(float value) {
    // NaN has to go first, since clamping lets it through and casting it to an integer is
    // undefined.
    if (std::isnan(value)) return 0;
    // The limits are doubles because a float cannot hold 2147483647; it would round up to
    // 2147483648, which no longer fits the cast.
    const double low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(static_cast<double>(value)), low, high));
}

/// Rounded to the nearest, ties to even, without converting a value out of range.
std::int64_t RoundPercent(float fraction) {
    // A fraction of 1.1 becomes 110, and 0.125 becomes 12.5 and then 12, the even neighbour under
    // the default rounding mode.
    const float percent = fraction * 100.0f;
    if (std::isnan(percent)) return 0;
    const double low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(std::clamp(static_cast<double>(std::nearbyint(percent)), low, high));
}

void SetText(const engine::Ref<engine::Text>& text, std::string content) {
    if (engine::Text* shown = text.get()) shown->text = std::move(content);
}

AnalyticsController* Analytics() { return GameController::AnalyticsController.get(); }

void PlaySound(const std::string& clip) {
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(clip);
}

/// Purchases and payouts are written to the store within the frame, so a killed process loses neither.
void SaveProgress() { Preference::Instance().SaveSoon(); }

// The lambdas refer to the image itself, so it has to exist for as long as they are called.
engine::Tween FadeAlpha(engine::UiImage& image, float alpha, float duration) {
    return engine::tween::to([&image] { return image.color.a; }, [&image](float a) { image.color.a = a; }, alpha,
                             duration, &image);
}

template <class Dialog>
void ShowDialog(Dialog* (DialogManager::*property)()) {
    // The manager and the dialog are looked up on each click, so the listener holds no pointer
    // that could go stale.
    DialogManager* dialogs = GameController::DialogManager.get();
    if (!dialogs) return;
    if (Popup* dialog = (dialogs->*property)()) dialog->Show();
}

/// The price text of an upgrade button.
engine::Text* PriceTextOf(engine::Button& button) { return button.gameObject().getComponentInChildren<engine::Text>(); }

void ShowPrice(engine::Button* button, engine::UiImage* coinIcon, engine::GameObject* flash, std::int32_t price) {
    if (!button) return;
    engine::Text* text = PriceTextOf(*button);
    if (text) text->text = FormatUtil::FormatMoney(price);
    // Only colours and the flash follow affordability; the button keeps taking clicks, which is
    // why the upgrade methods compare coin and price again.
    const bool affordable = Data().Coin >= price;
    if (auto* image = button->gameObject().getComponent<engine::UiImage>()) image->color = affordable ? kWhite : kGreyed;
    if (text) text->color = affordable ? kWhite : kFaded;
    if (coinIcon) coinIcon->color = affordable ? kWhite : kFaded;
    if (flash) flash->setActive(affordable);
}

}  // namespace

std::string MenuUI::LUMO_PRIVACY_POLICY_URL() { return GameLinks::PrivacyPolicy; }

void MenuUI::Start() {
    GameState::Start();
    WireButtons();
}

void MenuUI::WireButtons() {
    // Start and Open both come through here. Without the flag each button would get a second
    // listener, and one tap would buy two upgrades.
    if (_wired) return;
    _wired = true;
    if (auto* button = ButonUpgradeSpeed.get()) button->onClick.addListener([this] { UpgradeSpeed(); });
    if (auto* button = ButtonUpgradePower.get()) button->onClick.addListener([this] { UpgradePower(); });
    WireDialogButton(ButtonShopCanon.get(), &DialogManager::ShopCanonPrefab, &DialogManager::DialogShopCanon);
    WireDialogButton(ButtonSetting.get(), &DialogManager::SettingPrefab, &DialogManager::DialogSetting);
    WireDialogButton(ButtonAdDailyReward.get(), &DialogManager::AdDailyReward, &DialogManager::DialogAdDailyReward);
    WireDialogButton(ButtonDailyMission.get(), &DialogManager::DailyMission, &DialogManager::DialogDailyMission);
    if (auto* button = ButtonRank.get()) button->onClick.addListener([this] { ShowLeaderBoard(); });
    if (auto* button = ButtonPrivacyPolicy.get())
        button->onClick.addListener([] { engine::openUrl(LUMO_PRIVACY_POLICY_URL()); });
    UpgradePrice();
}

template <class Dialog>
void MenuUI::WireDialogButton(engine::Button* button, const engine::Template* DialogManager::*prefab,
                              Dialog* (DialogManager::*property)()) {
    if (!button) return;
    // A dialog still to come has no template: its button stays out of sight rather than dead.
    DialogManager* dialogs = GameController::DialogManager.get();
    // Tests the manager's template pointer, so a missing manager and a missing template hide the
    // button alike.
    const bool exists = dialogs && dialogs->*prefab;
    button->gameObject().setActive(exists);
    if (!exists) return;
    (dialogs->*property)();  // made now, so it is ready (and any video it owns loading) before the tap
    button->onClick.addListener([property] { ShowDialog<Dialog>(property); });
}

void MenuUI::UpgradePrice() {
    // The stored price is a float that gathers fractions; the purchase truncates it the same way,
    // so a price of 115.5 is both shown and charged as 115.
    SetPriceUpgradeSpeed(Truncate(Data().CoinUpgradeSpeed));
    SetPriceUpgradePower(Truncate(Data().CoinUpgradePower));
}

void MenuUI::SetPriceUpgradeSpeed(std::int32_t price) {
    ShowPrice(ButonUpgradeSpeed.get(), ImageCoinSpeed.get(), FlashSpeed.get(), price);
}

void MenuUI::SetPriceUpgradePower(std::int32_t price) {
    ShowPrice(ButtonUpgradePower.get(), ImageCoinPower.get(), FlashPower.get(), price);
}

void MenuUI::UpgradeSpeed() {
    DataGame& data = Data();
    // The price is fixed before the purchase, because CoinUpgradeSpeed is raised below while the
    // balance and the analytics need the amount actually paid.
    const std::int32_t price = Truncate(data.CoinUpgradeSpeed);
    if (data.Coin >= price) {
        data.FireSpeed += 1;
        data.Coin -= price;
        if (auto* analytics = Analytics()) analytics->CacheResourceSink("UpgradeCannon", "Speed", price);
        // Each purchase adds a tenth to the next price: 100, then 110, then 121.
        data.CoinUpgradeSpeed = data.CoinUpgradeSpeed + data.CoinUpgradeSpeed * 0.1f;
        // Has to follow both the deduction and the price rise. It repaints both buttons, since the
        // smaller balance may have put the other upgrade out of reach too.
        UpgradePrice();
        if (auto* analytics = Analytics()) analytics->LogEvent("upgrade_speed", "speed", static_cast<float>(data.FireSpeed));
        AfterUpgrade();
        // Counted before UpdateMission, so the tenth speed upgrade can light the mission dot at
        // once.
        data.NumUpgradeSpeed += 1;
        UpdateMission();
        SaveProgress();
    }
    // Outside the condition: the hint goes away on a tap even when the coins did not suffice.
    HideTutorial();
}

void MenuUI::UpgradePower() {
    DataGame& data = Data();
    const std::int32_t price = Truncate(data.CoinUpgradePower);
    if (data.Coin >= price) {
        // Power is a fraction shown as a percentage, so one purchase adds ten points to the text.
        data.FirePower += 0.1f;
        data.Coin -= price;
        if (auto* analytics = Analytics()) analytics->CacheResourceSink("UpgradeCannon", "Power", price);
        data.CoinUpgradePower = data.CoinUpgradePower + data.CoinUpgradePower * 0.1f;
        UpgradePrice();
        if (auto* analytics = Analytics()) analytics->LogEvent("upgrade_power", "power", data.FirePower);
        AfterUpgrade();
        SaveProgress();
    }
    HideTutorial();
}

void MenuUI::AfterUpgrade() {
    PlaySound(DATA_RESOURCES::AUDIO::LEVEL_UP);
    if (quenvale::PlayController* play = PlayController())
        if (auto* canon = play->Canon.get()) canon->PowerUp();
}

void MenuUI::StartGame() {
    quenvale::PlayController* play = PlayController();
    // A press in any other state does nothing, so a repeated press cannot restart a run that has
    // left START.
    if (play && play->GameStatus == Game_Status::START) play->StartGame();
}

void MenuUI::Open() {
    // Open may come before Start has run, and the buttons must already respond by then.
    WireButtons();
    if (auto* analytics = Analytics()) analytics->LogAllChachedResourceEvents();
    GameState::Open();
    _pulseTime = 0.0f;
    quenvale::PlayController* play = PlayController();
    const bool survival = play && play->SurvivalMode;
    // The text's parent is switched, which takes everything under that parent along. The level
    // badge and the high score holder are never shown together.
    if (auto* text = TextLevel.get())
        if (auto* badge = text->transform().parent()) badge->gameObject().setActive(!survival);
    if (auto* text = TextHighScore.get())
        if (auto* holder = text->transform().parent()) holder->gameObject().setActive(survival);
    const DataGame& data = Data();
    if (quenvale::ModeGame* mode = ModeGame.get()) {
        // The index counts from zero while the label adds one: index 6, "Lv 7", still hides the
        // switch, and index 7, "Lv 8", shows it.
        mode->gameObject().setActive(data.CurrentLevel > kLastLevelWithoutModes);
        mode->CheckFocus();
    }
    // Widened before the addition, so the largest 32-bit index would not overflow.
    const std::string level = "Lv " + std::to_string(static_cast<long long>(data.CurrentLevel) + 1);
    const std::string best = FormatUtil::FormatHighScore(data.HighScore);
    SetText(TextLevel, level);
    SetText(TextHighScore, best);
    if (quenvale::ModeGame* mode = ModeGame.get()) {
        SetText(mode->TextLevel, level);
        SetText(mode->TextHighScore, best);
    }
    UpgradePrice();
    if (play && play->Tutorial) {
        // Cleared as it is used, so the next Open does not bring the tutorial back by itself.
        play->Tutorial = false;
        ShowTutorial();
    }
    UpdateMission();
}

void MenuUI::ShowTutorial() {
    const DataGame& data = Data();
    // The hint points at a purchase, so it is left out when the balance does not cover the speed
    // upgrade.
    if (data.Coin < Truncate(data.CoinUpgradeSpeed)) {
        if (quenvale::PlayController* play = PlayController()) play->Tutorial = false;
        return;
    }
    if (auto* hint = ImageTutUpgrade.get()) hint->gameObject().setActive(true);
    engine::UiImage* arrow = ImageArrow.get();
    if (!arrow) return;
    // Shown again, the bob restarts from where the arrow rests instead of drifting further down.
    if (_arrowBob.isActive()) {
        _arrowBob.kill();
        const engine::Vec2 at = arrow->transform().localPosition();
        arrow->transform().setLocalPosition({at.x, _arrowRestY});
    }
    // Read only after a running bob was stopped and the arrow put back; otherwise a position in
    // mid-swing would become the new rest.
    _arrowRestY = arrow->transform().localPosition().y;
    // Endless yoyo between the rest height and 10 below it, 0.3 s each way.
    _arrowBob = engine::tween::localMoveY(arrow->transform(), _arrowRestY - kArrowBob, kArrowBobSeconds)
                    .loops(-1, engine::LoopType::Yoyo);
}

void MenuUI::HideTutorial() {
    engine::UiImage* hint = ImageTutUpgrade.get();
    if (!hint || !hint->gameObject().activeSelf()) return;
    hint->gameObject().setActive(false);
}

void MenuUI::UpdateMission() {
    engine::UiImage* dot = ImageDot.get();
    if (!dot) return;
    const DataGame& data = Data();
    const auto pending = [&data](std::size_t mission, bool reached) {
        // The size test comes before the index, so a shorter DoneMi list is never read past its
        // end; a mission without an entry does not light the dot.
        return reached && mission < data.DoneMi.size() && !data.DoneMi[mission];
    };
    const bool any = pending(0, data.NumBallShoot >= 500) || pending(1, data.NumUpgradeSpeed >= 10) ||
                     pending(2, data.NumPlay >= 50) || pending(3, data.NumBossKill >= 1);
    dot->gameObject().setActive(any);
}

void MenuUI::ShowLeaderBoard() {}

void MenuUI::StartAddCoinEffect(std::int32_t coin, const std::string& itemType, const std::string& itemId) {
    PlaySound(DATA_RESOURCES::AUDIO::COIN_FLY);
    // Incremented before use, so the first flight is 1 and 0 stays free to mean a coin that pays
    // nothing.
    const std::uint64_t flight = ++_lastFlight;
    // Recorded before any coin is launched, because LaunchCoin pays at once when there are no
    // pictures and PayFlight must find the entry.
    _unpaidFlights.push_back({flight, coin, itemType, itemId});
    const engine::Rect area = engine::RectTransform::of(gameObject()).rect();
    for (int i = 0; i < engine::Random::range(kFewestFlyingCoins, kMostFlyingCoins + 1); ++i)
        LaunchCoin(i == 0 ? flight : 0, area.width, area.height);
}

void MenuUI::LaunchCoin(std::uint64_t paysFlight, float width, float height) {
    if (CoinSprites.empty()) {
        // Without pictures nothing can land; the coins are paid at once rather than lost.
        if (paysFlight) PayFlight(paysFlight);
        return;
    }
    // The upper bound has to be exclusive here, as the last valid index is size - 1.
    const auto& picture = CoinSprites[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(CoinSprites.size())))];
    engine::UiImage& coin = CreateImage(picture, transform());
    // The coins fly over the menu and must not catch taps meant for the buttons below.
    coin.raycastTarget = false;
    coin.transform().setLocalScale({kFlyingCoinScale, kFlyingCoinScale});
    coin.transform().setLocalPosition({0.0f, 0.0f});
    // Scatter around the panel's centre: an area of 720 by 1200 gives up to 360 sideways and 400
    // up or down.
    const engine::Vec2 burst{engine::Random::range(-width / 2.0f, width / 2.0f),
                             engine::Random::range(-height / 3.0f, height / 3.0f)};
    // Coin and menu can both be gone when the tween ends, so the callback holds Refs and checks
    // them instead of keeping raw pointers.
    engine::Ref<engine::UiImage> flying(&coin);
    engine::Ref<MenuUI> menu(this);
    engine::tween::localMove(coin.transform(), burst, engine::Random::range(0.2f, 0.4f))
        .onComplete([flying, menu, paysFlight] {
            if (MenuUI* self = menu.get()) self->FlyCoinHome(flying, paysFlight);
        });
}

void MenuUI::FlyCoinHome(const engine::Ref<engine::UiImage>& flying, std::uint64_t paysFlight) {
    engine::UiImage* coin = flying.get();
    engine::UiImage* target = ImageMyCoin.get();
    // With no coin left or no icon to fly to, the reward is paid right here; returning without
    // that would leave the flight unpaid until the panel is destroyed.
    if (!coin || !target) {
        if (coin) engine::destroy(coin->gameObject());
        if (paysFlight) PayFlight(paysFlight);
        return;
    }
    const float duration = engine::Random::range(0.3f, 0.6f);
    // Same pause and duration as the move below, so the coin is at its faintest as it arrives.
    FadeAlpha(*coin, kFlightFadeAlpha, duration).ease(engine::Ease::InQuart).delay(kFlightPause);
    engine::Ref<MenuUI> menu(this);
    // Uses the icon's world position, since its local one would be relative to a parent the coin
    // need not share.
    engine::tween::move(coin->transform(), target->transform().position(), duration)
        .delay(kFlightPause)
        .onComplete([flying, menu, paysFlight] {
            // The image is removed even if the menu has gone; only the payment needs the menu.
            if (engine::UiImage* landed = flying.get()) engine::destroy(landed->gameObject());
            if (MenuUI* self = menu.get(); self && paysFlight) self->PayFlight(paysFlight);
        });
}

void MenuUI::PayFlight(std::uint64_t flight) {
    const auto found = std::find_if(_unpaidFlights.begin(), _unpaidFlights.end(),
                                    [flight](const UnpaidFlight& unpaid) { return unpaid.Id == flight; });
    // An id no longer listed has been paid already, so a late landing cannot credit the same
    // flight twice.
    if (found == _unpaidFlights.end()) return;
    // Copied before the erase, which destroys the entry or moves another into its place.
    const UnpaidFlight paid = *found;
    _unpaidFlights.erase(found);
    Data().Coin = addSaturating(Data().Coin, paid.Coin);
    if (auto* analytics = Analytics()) analytics->CacheResourceSource(paid.ItemType, paid.ItemId, paid.Coin);
    // The larger balance may have made an upgrade affordable, so the buttons are recoloured.
    UpgradePrice();
    SaveProgress();
}

// PayFlight erases the entry it pays, so the loop takes the front one anew each time; an iterator
// kept across the call would be invalid.
void MenuUI::OnDestroy() {
    // The stage closing mid-flight still pays what was on its way to the balance.
    if (_unpaidFlights.empty()) return;
    while (!_unpaidFlights.empty()) PayFlight(_unpaidFlights.front().Id);
    Preference::Instance().SaveData();  // the frame that would write it may belong to another stage
}

void MenuUI::Update() {
    if (_startRequested) {
        // Cleared before the call and whatever its outcome, so a press made outside START is
        // dropped and not kept for later.
        _startRequested = false;
        StartGame();
    }
    const DataGame& data = Data();
    // Rewritten each frame, so a change to the data made elsewhere shows up without this panel
    // being told.
    SetText(TextFireSpeed, std::to_string(data.FireSpeed) + " bps");
    SetText(TextFirePower, std::to_string(RoundPercent(data.FirePower)) + "%");
    SetText(TextCoin, FormatUtil::FormatMoney(data.Coin));
    // At 60 frames per second a look every 300 frames comes about every five seconds.
    if (engine::Time::frameCount() % AD_DAILY_CHECK_FRAMES == 0) CheckAdDailyReward();
    PulsePrompt();
}

void MenuUI::CheckAdDailyReward() {
    DataGame& data = Data();
    const std::int64_t now = engine::LocalClock::now();
    const std::int64_t last = data.LastTimeViewdDailyRewardAd.Ticks;
    // By day of the month only: the same day of the next month does not start a new count.
    if (engine::civilFromTicks(last).day != engine::civilFromTicks(now).day && data.NumOfViewdDailyRewardAd != 0) {
        // Reset before the check below, so the first look on a new day already counts the full
        // allowance.
        data.NumOfViewdDailyRewardAd = 0;
        SaveProgress();
    }
    const bool videoLeft = data.NumOfViewdDailyRewardAd < DialogAdDailyReward::DAILY_AD_RESTRICT_NUM;
    // The gap must be strictly longer than the interval; at exactly that many minutes the button
    // does not start shaking.
    if (videoLeft && DialogAdDailyReward::MinutesBetween(last, now) > DialogAdDailyReward::DAILY_AD_INTERVAL_MIN)
        if (quenvale::ButtonShake* gift = ButtonAdDailyReward.get()) gift->StartShaking();
}

void MenuUI::PulsePrompt() {
    engine::Text* prompt = TextSwipeToPlay.get();
    if (!prompt) return;
    // Wrapping at one period keeps the time small, so a long stay in the menu does not cost float
    // precision.
    _pulseTime = std::fmod(_pulseTime + engine::Time::deltaTime(), kPulseSeconds);
    // The cosine makes both turning points smooth: scale 1 at time 0, 1.035 at 0.325 s, the peak
    // of 1.07 at 0.65 s, and back to 1 at 1.3 s.
    const float swell = 1.0f + kPulseGrowth * 0.5f * (1.0f - std::cos(kTwoPi * _pulseTime / kPulseSeconds));
    prompt->transform().setLocalScale({swell, swell});
}

}  // namespace quenvale
