#include "game/play/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "game/play/AutoPlayerSight.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogLevelClear.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogSecondChance.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/MenuUI.h"
#include "game/ui/ModeGame.h"
#include "game/ui/Toast.h"
#include "game/weapons/Canon.h"

namespace quenvale {

using autoplay::Open;
using autoplay::Usable;
using autoplay::VideoReady;

namespace {

// Taps on an upgrade that bought nothing before the player gives up buying for this visit.
constexpr int kMaxIdleBuys = 3;
// How long the player waits for the level bonus before pressing continue anyway.
constexpr float kBonusPatience = 3.0f;
// How long a doubling video may take to open before the player presses continue instead.
constexpr float kVideoPatience = 2.0f;
// How long the finger stays down at the menu without a run starting before it lets go.
constexpr float kStartPatience = 0.5f;
// Presses on the mode switch that changed nothing before the player plays the mode it has.
constexpr int kMaxIdleSwitches = 3;
// Once survival is open, every this many runs is a survival run; the others are levels.
constexpr int kRunsPerSurvivalRun = 3;
// Survival opens once nine levels are cleared.
constexpr std::int32_t kLastLockedLevel = 8;

DataGame& Data() { return Preference::Instance().DataGame; }

engine::Vec2 CentreOf(const engine::Component& ui) {
    const auto corners = engine::RectTransform::of(ui.gameObject()).worldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

engine::Button* ModeSwitch(const MenuUI& menu) {
    const ModeGame* mode = menu.ModeGame.get();
    return mode && Usable(mode->Button) ? mode->Button.get() : nullptr;
}

bool IsMenuButton(const MenuUI& menu, const engine::Selectable& control) {
    const ModeGame* mode = menu.ModeGame.get();
    const engine::Object* buttons[] = {menu.ButonUpgradeSpeed.get(),  menu.ButtonUpgradePower.get(),
                                       menu.ButtonSetting.get(),      menu.ButtonShopCanon.get(),
                                       menu.ButtonAdDailyReward.get(), menu.ButtonRank.get(),
                                       menu.ButtonDailyMission.get(), menu.ButtonPrivacyPolicy.get(),
                                       mode ? mode->Button.get() : nullptr};
    for (const engine::Object* button : buttons)
        if (button == &control) return true;
    return false;
}

}  // namespace

AutoPlayer& AutoPlayer::Install() {
    engine::GameObject& holder = engine::GameObject::create("AutoPlayer");
    engine::Engine::current().keepAcrossSceneLoads(holder);
    return holder.addComponent<AutoPlayer>();
}

void AutoPlayer::Awake() {
    engine::Engine& world = engine::Engine::current();
    // Its own generator: the player's pauses leave the game's random sequence as it is.
    _chance.seed(static_cast<std::mt19937::result_type>(world.config().seed.value_or(0)));
    const engine::Ref<AutoPlayer> self(this);
    world.onPhase(engine::FramePhase::Platform, [self] {
        if (AutoPlayer* player = self.get(); player && player->isActiveAndEnabled()) player->WhileAdShows();
    });
}

void AutoPlayer::Update() {
    const PlayController* play = PlayController::Current();
    if (!play || !play->FrameGame.get() || !play->Canon.get()) return;
    ForgetClosedDialogs();
    if (play->GameStatus == Game_Status::PLAYING && _lastStatus == Game_Status::START) {
        ++_runsStarted;
        _shopVisited = false;
        _missionsVisited = false;
        _adDailyVisited = false;
    }
    _lastStatus = play->GameStatus;
    switch (play->GameStatus) {
        case Game_Status::PLAYING:
        case Game_Status::WAIT: WhilePlaying(*play); return;
        default: break;
    }
    if (_tap.target.get() == nullptr && engine::Input::current().pointerHeld() && play->GameStatus != Game_Status::START)
        Release();
    if (AnswerDialogs()) return;
    const MenuUI* menu = play->MenuUI.get();
    if (play->GameStatus == Game_Status::START && menu && menu->gameObject().activeInHierarchy()) AtMenu(*play, *menu);
}

// --- The menu ---------------------------------------------------------------------------------

void AutoPlayer::AtMenu(const PlayController& play, const MenuUI& menu) {
    if (_coinBeforeBuy >= 0 && !_tap.target) {
        // The last tap on an upgrade has landed: did it buy anything?
        _idleBuys = Data().Coin == _coinBeforeBuy ? _idleBuys + 1 : 0;
        _coinBeforeBuy = -1;
    }
    if (_modeBeforeSwitch && !_tap.target) {
        _idleSwitches = play.SurvivalMode == *_modeBeforeSwitch ? _idleSwitches + 1 : 0;
        _modeBeforeSwitch.reset();
    }
    // A payout on its way is waited for: it may pay for the next purchase.
    if (menu.CoinsInFlight() && !_tap.target) return;
    if (engine::Button* reward = RewardToOpen(menu)) {
        TapButton(*reward);
        return;
    }
    if (engine::Button* shop = ShopToOpen(menu)) {
        if (TapButton(*shop)) engine::Log::debug(std::string(_SCRIPT_NAME) + "AtMenu(): opening the shop");
        return;
    }
    if (engine::Button* upgrade = _idleBuys < kMaxIdleBuys ? UpgradeToBuy(menu) : nullptr) {
        const std::int32_t before = Data().Coin;
        if (TapButton(*upgrade)) {
            _coinBeforeBuy = before;
            _lastBoughtSpeed = upgrade == menu.ButonUpgradeSpeed.get();
        }
        return;
    }
    if (engine::Button* modeSwitch = SwitchToPress(play, menu)) {
        const bool before = play.SurvivalMode;
        if (TapButton(*modeSwitch)) {
            _modeBeforeSwitch = before;
            engine::Log::debug(std::string(_SCRIPT_NAME) + "AtMenu(): switching to " +
                               (before ? "level" : "survival") + " mode");
        }
        return;
    }
    PressToStart(menu);
}

bool AutoPlayer::WantsSurvival() const {
    return Data().CurrentLevel > kLastLockedLevel && (_runsStarted + 1) % kRunsPerSurvivalRun == 0;
}

engine::Button* AutoPlayer::SwitchToPress(const PlayController& play, const MenuUI& menu) {
    engine::Button* modeSwitch = ModeSwitch(menu);
    if (!modeSwitch) return nullptr;
    if (_tap.target.get() == modeSwitch) return modeSwitch;  // a tap under way finishes
    if (play.SurvivalMode == WantsSurvival() || _idleSwitches >= kMaxIdleSwitches) return nullptr;
    return modeSwitch;
}

engine::Button* AutoPlayer::UpgradeToBuy(const MenuUI& menu) {
    // A tap under way finishes on the button it started on.
    if (auto* tapping = dynamic_cast<engine::Button*>(_tap.target.get());
        tapping && (tapping == menu.ButonUpgradeSpeed.get() || tapping == menu.ButtonUpgradePower.get()))
        return tapping;
    const std::int32_t coin = Data().Coin;
    const auto speedPrice = static_cast<std::int32_t>(Data().CoinUpgradeSpeed);
    const auto powerPrice = static_cast<std::int32_t>(Data().CoinUpgradePower);
    const bool speed = Usable(menu.ButonUpgradeSpeed) && coin >= speedPrice;
    const bool power = Usable(menu.ButtonUpgradePower) && coin >= powerPrice;
    if (speed && power) {
        if (speedPrice != powerPrice) return speedPrice < powerPrice ? menu.ButonUpgradeSpeed.get() : menu.ButtonUpgradePower.get();
        return _lastBoughtSpeed ? menu.ButtonUpgradePower.get() : menu.ButonUpgradeSpeed.get();
    }
    if (speed) return menu.ButonUpgradeSpeed.get();
    if (power) return menu.ButtonUpgradePower.get();
    return nullptr;
}

void AutoPlayer::PressToStart(const MenuUI& menu) {
    engine::Input& input = engine::Input::current();
    if (input.pointerHeld()) {
        // The press should have started the run; if the menu is not taking it yet, lift and retry.
        _heldAtStart += engine::Engine::current().runDeltaTime();
        if (_heldAtStart >= kStartPatience) {
            Release();
            _heldAtStart = 0.0f;
            ++_startAttempt;
        }
        return;
    }
    _heldAtStart = 0.0f;
    const std::optional<engine::Vec2> at = StartPoint(menu);
    if (!at) return;
    // The press is held: it goes on as the drag that aims and fires.
    if (_tap.target.get() != this) {
        _tap = Tap{engine::Ref<engine::Object>(this), NextPause(), false, *at};
        return;
    }
    _tap.waitLeft -= engine::Engine::current().runDeltaTime();
    if (_tap.waitLeft > 0.0f) return;
    _tap = Tap{};
    input.press(*at);
    _idleBuys = 0;
    _idleSwitches = 0;
}

std::optional<engine::Vec2> AutoPlayer::StartPoint(const MenuUI& menu) const {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The middle of the field first, then further up and down, away from the edges.
    static constexpr float kHeights[] = {0.5f, 0.55f, 0.45f, 0.6f, 0.4f, 0.65f, 0.35f, 0.7f, 0.3f};
    static constexpr float kAcross[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
    std::vector<engine::Vec2> clear;
    std::vector<engine::Vec2> offButtons;
    engine::EventSystem& events = engine::EventSystem::current();
    for (float across : kAcross)
        for (float up : kHeights) {
            const engine::Vec2 at{width * across, height * up};
            const engine::GameObject* hit = events.raycast(at).gameObject.get();
            const engine::Selectable* control = hit ? hit->getComponentInParent<engine::Selectable>() : nullptr;
            if (!control) {
                clear.push_back(at);
            } else if (!IsMenuButton(menu, *control)) {
                offButtons.push_back(at);
            }
        }
    // Points over nothing that reacts first; a play control of the menu's own may take the rest.
    clear.insert(clear.end(), offButtons.begin(), offButtons.end());
    if (clear.empty()) return std::nullopt;
    return clear[static_cast<std::size_t>(_startAttempt) % clear.size()];
}

// --- A run --------------------------------------------------------------------------------------

void AutoPlayer::WhilePlaying(const PlayController& play) {
    _tap = Tap{};
    _heldAtStart = 0.0f;
    float x = play.Canon->transform().position().x;
    ChooseTargetX(play, x);
    HoldAt({x, play.Canon->transform().position().y + 1.0f});
}

// --- The dialogs --------------------------------------------------------------------------------

void AutoPlayer::ForgetClosedDialogs() {
    if (!Open(_answered.get())) _answered.reset();
    if (!Open(_levelClearSeen.get())) _levelClearSeen.reset();
    if (!Open(_videoAsked.get())) _videoAsked.reset();
    if (_tap.target && !_tap.pressed) {
        // A button that went away (its dialog closed) is no longer waited on.
        const auto* button = dynamic_cast<const engine::Button*>(_tap.target.get());
        if (button && !button->gameObject().activeInHierarchy()) _tap = Tap{};
    }
}

bool AutoPlayer::AnswerDialogs() {
    Popup* top = TopDialog();
    if (!top) {
        _inShop = 0.0f;
        const DialogManager* manager = GameController::DialogManager.get();
        return manager && manager->GetNumberActiveDialog() > 0;  // a toast: wait until it has gone
    }
    if (auto* levelClear = dynamic_cast<DialogLevelClear*>(top)) {
        OnLevelClear(*levelClear);
    } else if (auto* secondChance = dynamic_cast<DialogSecondChance*>(top)) {
        OnSecondChance(*secondChance);
    } else if (auto* gameOver = dynamic_cast<DialogGameOver*>(top)) {
        OnGameOver(*gameOver);
    } else if (auto* shop = dynamic_cast<DialogShopCanon*>(top)) {
        OnShop(*shop);
    } else {
        AnswerRewardDialog(*top);  // or another dialog: left be
    }
    if (!dynamic_cast<DialogShopCanon*>(top)) _inShop = 0.0f;
    return true;
}

Popup* AutoPlayer::TopDialog() {
    const DialogManager* manager = GameController::DialogManager.get();
    if (!manager) return nullptr;
    // Show puts a dialog last among its siblings, so the last open child is drawn on top.
    const engine::Transform& holder = manager->transform();
    for (int i = holder.childCount() - 1; i >= 0; --i) {
        engine::Transform* child = holder.child(i);
        auto* dialog = child ? child->gameObject().getComponent<Popup>() : nullptr;
        // A toast takes no taps; what lies under it is answered.
        if (Open(dialog) && !dynamic_cast<Toast*>(dialog)) return dialog;
    }
    return nullptr;
}

void AutoPlayer::OnLevelClear(DialogLevelClear& dialog) {
    if (_answered == &dialog || !Usable(dialog.ButtonContinue)) return;
    if (_levelClearSeen != &dialog) {
        _levelClearSeen = &dialog;
        _coinAtLevelClear = Data().Coin;
        _levelClearShown = 0.0f;
    }
    _levelClearShown += engine::Engine::current().runDeltaTime();
    const bool bonusPaid = Data().Coin > _coinAtLevelClear;
    if (!bonusPaid && _levelClearShown < dialog.timeOpen() + kBonusPatience) return;
    if (TapButton(*dialog.ButtonContinue.get())) _answered = &dialog;
}

void AutoPlayer::OnSecondChance(DialogSecondChance& dialog) {
    // Without a video ready there is nothing to press: the countdown leads to the game-over dialog.
    if (_answered == &dialog || !Usable(dialog.ButtonSecondChance) || !VideoReady(dialog.AdController)) return;
    if (TapButton(*dialog.ButtonSecondChance.get(), dialog.timeOpen())) _answered = &dialog;
}

void AutoPlayer::OnGameOver(DialogGameOver& dialog) {
    if (_answered == &dialog) return;
    if (_videoAsked == &dialog) {
        // The video's reward closes the dialog; one that never opened leaves continue to press.
        _sinceVideoAsked += engine::Engine::current().runDeltaTime();
        if (_sinceVideoAsked < kVideoPatience) return;
    } else if (Usable(dialog.ButtonX2Coin) && VideoReady(dialog.AdController)) {
        if (TapButton(*dialog.ButtonX2Coin.get(), dialog.timeOpen())) {
            _videoAsked = &dialog;
            _sinceVideoAsked = 0.0f;
        }
        return;
    }
    if (Usable(dialog.ButtonContinue) && TapButton(*dialog.ButtonContinue.get(), dialog.timeOpen())) _answered = &dialog;
}

// --- The video ----------------------------------------------------------------------------------

void AutoPlayer::WhileAdShows() {
    if (!AdsController::AdShowing()) {
        _adTap = Tap{};
        return;
    }
    // The game's tap under way was cancelled when the ad took the screen.
    _tap = Tap{};
    const float delta = engine::Engine::current().runDeltaTime();
    engine::Input& input = engine::Input::current();
    if (_adTap.pressed) {
        input.release(_adTap.at);
        _adTap = Tap{};
        return;
    }
    const std::optional<engine::Vec2> close = AdsController::ShowingAdCloseButton();
    if (!close) {
        _adTap = Tap{};
        return;
    }
    if (!_adTap.target) _adTap = Tap{engine::Ref<engine::Object>(this), NextPause(), false, *close};
    _adTap.waitLeft -= delta;
    if (_adTap.waitLeft > 0.0f) return;
    _adTap.at = *close;
    _adTap.pressed = true;
    input.press(*close);
    engine::Log::debug(std::string(_SCRIPT_NAME) + "WhileAdShows(): closing the ad");
}

// --- The finger -----------------------------------------------------------------------------------

bool AutoPlayer::TapButton(engine::Button& button, float extraWait) {
    return TapAt(button, CentreOf(button), extraWait, engine::Engine::current().runDeltaTime());
}

bool AutoPlayer::TapAt(engine::Object& target, engine::Vec2 at, float extraWait, float deltaSeconds) {
    engine::Input& input = engine::Input::current();
    if (_tap.target.get() != &target) {
        if (input.pointerHeld()) Release();
        _tap = Tap{engine::Ref<engine::Object>(&target), extraWait + NextPause(), false, at};
        return false;
    }
    if (_tap.pressed) {
        input.release(_tap.at);
        _tap = Tap{};
        return true;
    }
    _tap.waitLeft -= deltaSeconds;
    if (_tap.waitLeft > 0.0f) return false;
    // Aimed where the button is now: it may have slid into place during the pause.
    _tap.at = at;
    _tap.pressed = true;
    input.press(at);
    return false;
}

float AutoPlayer::NextPause() {
    std::uniform_real_distribution<float> pause(MinPause, std::max(MinPause, MaxPause));
    return pause(_chance);
}

void AutoPlayer::Release() {
    engine::Input& input = engine::Input::current();
    if (input.pointerHeld()) input.release(input.pointerPosition());
}

void AutoPlayer::HoldAt(engine::Vec2 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec2 screen = camera->worldToScreen(world);
    engine::Input& input = engine::Input::current();
    if (input.pointerHeld()) {
        input.move(screen);
    } else {
        input.press(screen);
    }
}

}  // namespace quenvale
