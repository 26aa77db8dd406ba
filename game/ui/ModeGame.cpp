/*
 * Switches the menu between level and survival play and animates the panels and arrows that show
 * the choice. A button press enters Toggle, which updates PlayController's SurvivalMode and then
 * hands a panel type to SetModeGame; that restarts the slides and refreshes the menu's texts from
 * the flag, so the flag must be set first. While survival is locked the flag stays false, and a
 * timed sequence brings the level panel back. CheckFocus restarts or stops the arrows' blinking
 * according to the saved FirstChangeMode flag.
 */
#include "game/ui/ModeGame.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/MenuUI.h"

namespace quenvale {
namespace {

constexpr std::int32_t kLevelMode = 1;
constexpr std::int32_t kSurvivalLocked = 2;
constexpr std::int32_t kSurvivalMode = 3;
// Survival opens once nine levels are cleared.
constexpr std::int32_t kLastLockedLevel = 8;
constexpr float kSlideSeconds = 0.2f;
constexpr float kLockedShownSeconds = 1.0f;
constexpr float kBlinkAlpha = 0.1f;
constexpr float kBlinkSeconds = 0.5f;

DataGame& Data() { return Preference::Instance().DataGame; }

// CurrentLevel is 0-based: 8 is the ninth level still being played, and 9 is the first value that
// opens survival.
bool SurvivalOpen() { return Data().CurrentLevel > kLastLockedLevel; }

void KillTween(const engine::TweenHandle& tween) {
    if (tween.isActive()) tween.kill();
}

float WidthOf(const engine::RectTransform* rect) { return rect ? rect->rect().width : 0.0f; }

/// Where a panel waits out of the window: just beyond its left or right edge.
float ParkingX(const engine::RectTransform& panel, const engine::RectTransform* window, bool left) {
    // Half of each width puts the two edges exactly together: a 400-wide window and a 300-wide
    // panel give 200 + 150 = 350, so the panel waits at -350 or 350. A missing window counts as
    // width 0.
    const float away = WidthOf(window) / 2.0f + WidthOf(&panel) / 2.0f;
    return left ? -away : away;
}

void SetActive(engine::RectTransform* panel, bool active) {
    if (panel) panel->gameObject().setActive(active);
}

/// Slides the panel to x and, when asked, puts it away once it has arrived.
engine::Tween Slide(engine::RectTransform* panel, float x, bool hideOnArrival) {
    if (!panel) return {};
    engine::Tween slide = engine::tween::localMoveX(panel->transform(), x, kSlideSeconds);
    if (hideOnArrival) {
        // A Ref rather than the bare pointer, because the panel may be gone when the slide ends;
        // SetActive ignores null.
        engine::Ref<engine::RectTransform> parked(panel);
        slide.onComplete([parked] { SetActive(parked.get(), false); });
    }
    return slide;
}

void SetHolderActive(const engine::Ref<engine::Text>& text, bool active) {
    if (engine::Text* shown = text.get())
        if (engine::Transform* holder = shown->transform().parent()) holder->gameObject().setActive(active);
}

engine::Tween Blink(engine::UiImage& arrow) {
    return engine::tween::to([&arrow] { return arrow.color.a; }, [&arrow](float a) { arrow.color.a = a; },
                             kBlinkAlpha, kBlinkSeconds, &arrow)
        .loops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void ModeGame::Start() {
    BaseController::Start();
    if (auto* button = Button.get()) button->onClick.addListener([this] { Toggle(); });
}

void ModeGame::Toggle() {
    quenvale::PlayController* play = PlayController.get();
    if (!play) return;
    if (play->SurvivalMode) {
        play->SurvivalMode = false;
        SetModeGame(kLevelMode);
    } else if (SurvivalOpen()) {
        play->SurvivalMode = true;
        // Cleared before CheckFocus, which reads it: the arrows then turn solid white and stay so.
        Data().FirstChangeMode = false;
        CheckFocus();
        SetModeGame(kSurvivalMode);
    } else {
        SetModeGame(kSurvivalLocked);
        // Another press while the locked panel shows restarts the one-second wait instead of
        // letting the earlier timer cut it short.
        KillTween(_sequence);
        engine::Ref<ModeGame> self(this);
        _sequence = engine::tween::sequence();
        _sequence.appendInterval(kLockedShownSeconds).appendCallback([self] {
            if (ModeGame* mode = self.get()) mode->SetModeGame(kLevelMode);
        });
    }
}

void ModeGame::SetModeGame(std::int32_t type) {
    // A slide to a parking place hides its panel on arrival, so one left running could hide the
    // panel this call is about to show.
    KillTween(_tweenCha);
    KillTween(_tweenSur);
    KillTween(_tweenDis);
    engine::RectTransform* window = RectMask.get();
    engine::RectTransform* level = GoChalenger.get();
    engine::RectTransform* survival = GoSurvival.get();
    engine::RectTransform* locked = GoSurvivalDisable.get();
    const auto parkLevel = [&] { _tweenCha = level ? Slide(level, ParkingX(*level, window, true), true) : engine::Tween{}; };
    if (type == kSurvivalLocked) {
        SetActive(locked, true);
        // Both survival panels park on the right, so the one not wanted is switched off at once
        // rather than slid away.
        SetActive(survival, false);
        _tweenDis = Slide(locked, 0.0f, false);
        parkLevel();
    } else if (type == kLevelMode) {
        SetActive(level, true);
        _tweenCha = Slide(level, 0.0f, false);
        _tweenSur = survival ? Slide(survival, ParkingX(*survival, window, false), true) : engine::Tween{};
        _tweenDis = locked ? Slide(locked, ParkingX(*locked, window, false), true) : engine::Tween{};
    } else {
        SetActive(survival, true);
        SetActive(locked, false);
        _tweenSur = Slide(survival, 0.0f, false);
        parkLevel();
    }
    ShowMenuHolders();
}

void ModeGame::ShowMenuHolders() const {
    const quenvale::PlayController* play = PlayController.get();
    const quenvale::MenuUI* menu = play ? play->MenuUI.get() : nullptr;
    if (!menu) return;
    const bool survival = play->SurvivalMode;
    SetHolderActive(menu->TextLevel, !survival);
    SetHolderActive(menu->TextHighScore, survival);
}

void ModeGame::CheckFocus() {
    KillTween(_tweenFade1);
    KillTween(_tweenFade2);
    engine::UiImage* next = NextMode.get();
    engine::UiImage* previous = PreMode.get();
    // Killing a blink leaves alpha wherever it was, so both arrows go back to full opacity before
    // the early return below.
    if (next) next->color = engine::Color::white();
    if (previous) previous->color = engine::Color::white();
    if (!Data().FirstChangeMode || !SurvivalOpen()) return;
    if (next) _tweenFade1 = Blink(*next);
    if (previous) _tweenFade2 = Blink(*previous);
}

}  // namespace quenvale
