#pragma once
#include <cstdint>
#include <optional>
#include <random>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"
#include "game/play/Game_Status.h"

namespace engine {
class Button;
}

namespace quenvale {

class DialogAdDailyReward;
class DialogDailyMission;
class DialogDailyReward;
class DialogGameOver;
class DialogIdleEarn;
class DialogLevelClear;
class DialogSecondChance;
class DialogShopCanon;
class MenuUI;
class PlayController;
class Popup;

/// The built-in player of --autoplay. It drives the real pointer as a finger would and plays as a
/// sensible player: at the menu it first buys the cheapest cannon on sale when that costs at most
/// half its coins (opening the shop and paging to it with a drag), then the cheaper upgrade while
/// it can afford one, once survival
/// is open sets the mode switch for every third run to survival and back for the others, then
/// starts a run; in a run it keeps the finger under the most dangerous ball, or under the boss
/// while no ball comes low, steps aside when a ball or a bomb drops close to the cannon and sweeps
/// over coins while the field is quiet; it answers the level-clear,
/// second-chance and game-over dialogs, watches the videos it is offered when one is ready and
/// closes a video once it has played to its end. Before every tap it waits as a person would.
class AutoPlayer : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[AutoPlayer] --> ";

    /// The shortest and longest wait before a tap, in seconds.
    float MinPause = 0.3f;
    float MaxPause = 0.8f;

    /// Makes the object that carries the player; it survives scene loads.
    static AutoPlayer& Install();

    void Awake() override;
    void Update() override;

    /// The world x the finger should be at now, or nothing to aim at (exposed for tests).
    static bool ChooseTargetX(const PlayController& play, float& targetX);
    /// The cheapest cannon on sale in the shop (not owned, no tries left, not behind a level lock)
    /// that costs at most half the coins, or -1 (exposed for tests).
    static std::int32_t CannonToBuy();

private:
    /// A tap on one thing, after a person's pause: pressed in one frame, released in the next.
    struct Tap {
        engine::Ref<engine::Object> target;
        float waitLeft = 0.0f;
        bool pressed = false;
        engine::Vec2 at{};
    };

    void AtMenu(const PlayController& play, const MenuUI& menu);
    /// Whether the next run should be a survival run.
    bool WantsSurvival() const;
    /// The mode switch when the next run's mode is not the chosen one, else null.
    engine::Button* SwitchToPress(const PlayController& play, const MenuUI& menu);
    /// The upgrade button to buy next, or null when neither is affordable.
    engine::Button* UpgradeToBuy(const MenuUI& menu);
    /// The menu's shop button when a cannon is worth buying this visit, else null.
    engine::Button* ShopToOpen(const MenuUI& menu) const;
    void OnShop(DialogShopCanon& shop);
    /// Pages the shop one page towards `page` with a drag of the real pointer; false once the
    /// drag has been let go.
    bool DragTowards(const DialogShopCanon& shop, int page);
    void PressToStart(const MenuUI& menu);
    void WhilePlaying(const PlayController& play);
    /// Answers the dialog on top; false when none is open.
    bool AnswerDialogs();
    /// The open dialog drawn over the others (the one shown last; toasts aside), or null.
    static Popup* TopDialog();
    /// A reward the menu announces: the missions button while its dot shows, the ad daily reward
    /// button while it shakes; each opened once a visit. Null when none.
    engine::Button* RewardToOpen(const MenuUI& menu);
    /// Answers the reward, settings and rate-us dialogs; false when `dialog` is none of them.
    bool AnswerRewardDialog(Popup& dialog);
    void OnIdleEarn(DialogIdleEarn& dialog);
    void OnDailyReward(DialogDailyReward& dialog);
    void OnDailyMission(DialogDailyMission& dialog);
    void OnAdDailyReward(DialogAdDailyReward& dialog);
    /// Presses the dialog's own close button once it has opened.
    void CloseWith(Popup& dialog, const engine::Ref<engine::Button>& close);
    void OnLevelClear(DialogLevelClear& dialog);
    void OnSecondChance(DialogSecondChance& dialog);
    void OnGameOver(DialogGameOver& dialog);
    /// Runs in every frame's platform phase, also while an ad holds the screen and the game's
    /// frames (and so Update) are suspended.
    void WhileAdShows();

    /// Waits, then taps the button's centre; true in the frame the tap is released.
    bool TapButton(engine::Button& button, float extraWait = 0.0f);
    /// Waits, then taps `at` (screen pixels); `target` names what is tapped so a new target
    /// starts a new pause.
    bool TapAt(engine::Object& target, engine::Vec2 at, float extraWait, float deltaSeconds);
    float NextPause();
    void Release();
    void HoldAt(engine::Vec2 world);
    /// A point of the menu's field area that no button covers, in screen pixels; each failed
    /// start moves on to the next such point.
    std::optional<engine::Vec2> StartPoint(const MenuUI& menu) const;
    /// Forgets what was seen of a dialog once it has closed.
    void ForgetClosedDialogs();

    std::mt19937 _chance;
    Tap _tap;
    Tap _adTap;
    // The menu: the upgrade bought last (to alternate between equal prices), and taps that
    // bought nothing (a safeguard: the player then starts the run instead of tapping forever).
    bool _lastBoughtSpeed = false;
    std::int32_t _coinBeforeBuy = -1;
    int _idleBuys = 0;
    float _heldAtStart = 0.0f;
    int _startAttempt = 0;
    // The mode switch: the mode before the last press (to see whether it took), presses that
    // changed nothing, and the runs seen starting (every third is a survival run).
    std::optional<bool> _modeBeforeSwitch;
    int _idleSwitches = 0;
    int _runsStarted = 0;
    Game_Status _lastStatus = Game_Status::START;
    // The dialog answered, so it is answered once per showing.
    engine::Ref<Popup> _answered;
    // The level-clear dialog's showing: the balance when it was first seen, and how long it shows.
    engine::Ref<Popup> _levelClearSeen;
    std::int32_t _coinAtLevelClear = 0;
    float _levelClearShown = 0.0f;
    // The shop: how long it has been open, whether it was visited since the last run started
    // (a cannon bought, or the visit given up), the drag that
    // pages it (pressed at `from`, moving to `to` over `seconds`).
    float _inShop = 0.0f;
    bool _shopVisited = false;
    struct Drag {
        bool active = false;
        bool pressed = false;
        engine::Vec2 from{};
        engine::Vec2 to{};
        float elapsed = 0.0f;
        float seconds = 0.0f;
        float waitLeft = 0.0f;
    } _drag;
    // The menu's rewards opened since the last run started.
    bool _missionsVisited = false;
    bool _adDailyVisited = false;
    // The game-over or idle-earnings dialog whose video was asked for.
    engine::Ref<Popup> _videoAsked;
    float _sinceVideoAsked = 0.0f;
};

}  // namespace quenvale
