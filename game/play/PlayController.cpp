/*
 * Runs the game from menu to run and back: it builds the background and cannon, starts level, boss
 * and survival runs, and settles wins, losses and the second chance. GameStatus is the state the
 * rest hangs on; SetGameStatus() changes it together with the visible screen, while the ends of a
 * run set it directly and put dialogs over what is shown. Progress lives in the saved DataGame,
 * which is changed in place and then saved. A run goes from StartGame() to NextLevel() or
 * GameOver(), and ContinueGameOver() clears the field and returns to the menu.
 */
#include "game/play/PlayController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/field/Ball.h"
#include "game/field/BallsManager.h"
#include "game/field/FrameGame.h"
#include "game/play/EndlessSpawnBall.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogIdleEarn.h"
#include "game/ui/DialogLevelClear.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogSecondChance.h"
#include "game/ui/MenuUI.h"
#include "game/ui/PlayUI.h"
#include "game/ui/SaveNoticeToast.h"
#include "game/ui/Popup.h"
#include "game/weapons/Canon.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

namespace {

constexpr std::int32_t kPreloadedBullets = 20;
constexpr float kCanonDropHeight = 3.0f;
constexpr float kSecondChanceShield = 3.0f;
constexpr std::int32_t kSecondChanceFirstLevel = 2;
// The score is the one the play screen keeps.
constexpr std::int32_t kSecondChanceMinScore = 50;

DataGame& Data() { return Preference::Instance().DataGame; }

void Log(const std::string& method, const std::string& message) {
    engine::Log::debug(std::string(PlayController::_SCRIPT_NAME) + method + "(): " + message);
}

// Returns a pointer into the saved data, so a write through it changes the player's record. An id
// outside the list gives null.
CannonStatus* StatusOf(std::int32_t canonId) {
    auto& statuses = Data().CannonStatuses;
    if (canonId < 0 || canonId >= static_cast<std::int32_t>(statuses.size())) return nullptr;
    return &statuses[static_cast<std::size_t>(canonId)];
}

// Without an analytics controller the event is dropped and play goes on.
void LogEvent(const std::string& name) {
    if (auto* analytics = GameController::AnalyticsController.get()) analytics->LogEvent(name);
}

void LogEvent(const std::string& name, const std::string& param, float value) {
    if (auto* analytics = GameController::AnalyticsController.get()) analytics->LogEvent(name, param, value);
}

/// The dark backgrounds, over which texts turn white and bullets take the bright pictures.
bool IsNightScenery(std::int32_t id) { return id == 1 || id == 5 || id == 6; }

AudioController* Audio() { return GameController::AudioController.get(); }

DialogManager* Dialogs() { return GameController::DialogManager.get(); }

// Goes through the dialog manager and its second chance dialog, so a non-null result proves that
// both exist. OfferSecondChance() relies on this.
RewardedAdController* SecondChanceVideo() {
    DialogSecondChance* dialog = Dialogs() ? Dialogs()->DialogSecondChance() : nullptr;
    return dialog ? dialog->AdController.get() : nullptr;
}

// Levels are stored from 0 and named from 1: stored level 4 reports "win_game_level_5". Levels
// without an event of their own give null.
const char* WinEventForLevel(std::int32_t level) {
    switch (level) {
        case 0: return "win_game_level_1";
        case 2: return "win_game_level_3";
        case 4: return "win_game_level_5";
        case 9: return "win_game_level_10";
        default: return nullptr;
    }
}

}  // namespace

// Tries the cached reference, then the screen manager, then a search of the running engine. A
// failed search is not remembered, so the next call looks again; callers must be ready for null.
PlayController* PlayController::Current() {
    if (auto* cached = _current.get()) return cached;
    if (auto* screens = GameController::ScreenManager.get()) _current = screens->PlayController.get();
    if (!_current && engine::Engine::exists()) _current = engine::Engine::current().findObjectOfType<PlayController>();
    return _current.get();
}

// The background comes first because it sets the scenery that the bullet picture depends on;
// SetCanon() then picks the picture again for the cannon actually used.
void PlayController::Start() {
    SetRandomBackground();
    std::int32_t canonId = Data().CurrenCanon;
    if (canonId < 0 || canonId >= static_cast<std::int32_t>(CanonPrefabs.size())) {
        // A record from elsewhere may name a cannon this build does not have.
        if (!CanonPrefabs.empty())
            engine::Log::error(std::string(_SCRIPT_NAME) + "Start(): saved cannon " + std::to_string(canonId) +
                               " does not exist; cannon 0 is used");
        canonId = 0;
    }
    if (!CanonPrefabs.empty()) SetCanon(canonId);
    // Bullets are made ahead under the field's transform, which needs both a cannon with a bullet
    // and a field.
    if (auto* canon = Canon.get(); canon && canon->Bullet && FrameGame.get())
        VemoPool::Preload(canon->Bullet, &FrameGame->transform(), kPreloadedBullets);
    CountPlay = 0;
    Tutorial = false;
}

void PlayController::Update() {
    // Waiting after a win and time spent in the game-over dialogs do not count towards the
    // time_play value reported for a win.
    if (GameStatus == Game_Status::PLAYING) _timePlay += engine::Time::deltaTime();
}

// Swaps the scenery and everything that depends on it: text colours, camera position and bullet
// picture. A bad id or an empty prefab slot is logged and leaves the present background in place.
void PlayController::SetBackground(std::int32_t id) {
    if (id < 0 || id >= static_cast<std::int32_t>(BackgroundPrefabs.size()) || !BackgroundPrefabs[static_cast<std::size_t>(id)]) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "SetBackground(): no background " + std::to_string(id));
        return;
    }
    _backgroundId = id;
    if (auto* menu = MenuUI.get())
        if (auto* swipe = menu->TextSwipeToPlay.get())
            swipe->color = IsNightScenery(id) ? engine::Color::white() : engine::Color::rgb8(96, 96, 96);
    if (auto* hud = PlayUI.get())
        if (auto* score = hud->TextScore.get())
            score->color = id == 3 ? engine::Color::rgb8(111, 111, 111) : engine::Color::white();

    if (auto* old = Background.get()) engine::destroy(*old);
    engine::GameObject& made = BackgroundPrefabs[static_cast<std::size_t>(id)]->instantiate(BackgroundParent.get());
    made.transform().setLocalPosition({0.0f, 0.0f});
    made.transform().setLocalScale({1.3f, 1.3f});
    Background = &made;

    if (auto* camera = engine::Camera::main()) {
        // A tween still running on the camera would move it away again after the reset, so it is
        // ended first.
        engine::killTweensOf(&camera->transform());
        camera->transform().setPosition({0.0f, 0.0f});
    }
    CheckSpriteBullet();
}

void PlayController::SetRandomBackground() {
    if (!BackgroundPrefabs.empty()) SetBackground(engine::Random::range(0, static_cast<int>(BackgroundPrefabs.size())));
}

// Chooses the bullet picture from scenery and cannon, so it runs after a change of either. Cannons
// 7 to 9 have a fixed day and night pair: cannon 8 takes picture 7 by day and 8 by night. The
// others draw one at random from the set for the scenery.
void PlayController::CheckSpriteBullet() {
    // The highest index used below is 10, so a shorter list leaves BulletSprite as it was.
    if (BulletSprites.size() < 11) return;
    const bool night = IsNightScenery(_backgroundId);
    int index = night ? engine::Random::range(1, 5) : engine::Random::range(0, 3);
    switch (Data().CurrenCanon) {
        case 7: index = night ? 6 : 5; break;
        case 8: index = night ? 8 : 7; break;
        case 9: index = night ? 10 : 9; break;
        default: break;
    }
    BulletSprite = BulletSprites[static_cast<std::size_t>(index)];
}

// Replaces the cannon on the field and records it as the player's choice. A bad id changes
// nothing.
void PlayController::SetCanon(std::int32_t id) {
    if (id < 0 || id >= static_cast<std::int32_t>(CanonPrefabs.size()) || !CanonPrefabs[static_cast<std::size_t>(id)]) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "SetCanon(): no cannon " + std::to_string(id));
        return;
    }
    // Must be stored before CheckSpriteBullet() below, which reads the cannon from the saved data.
    Data().CurrenCanon = id;
    if (auto* old = Canon.get()) engine::destroy(old->gameObject());
    engine::GameObject& made = CanonPrefabs[static_cast<std::size_t>(id)]->instantiate(CanonParent.get());
    Canon = made.getComponent<quenvale::Canon>();
    // The new cannon starts 3 units above its place and drops to 0 with a bounce.
    made.transform().setLocalPosition({0.0f, kCanonDropHeight});
    engine::tween::localMoveY(made.transform(), 0.0f, 0.5f).ease(engine::Ease::OutBounce).delay(0.05f);
    CheckSpriteBullet();
}

// Changes the state and the screen together: PLAYING shows the play screen, every other status the
// menu. The old screen is closed before the new one opens. Code that must keep the present screen,
// such as NextLevel() and SecondChance(), sets GameStatus itself instead.
void PlayController::SetGameStatus(Game_Status status) {
    GameStatus = status;
    if (auto* shown = _currentGameState.get()) shown->Close();
    GameState* next = nullptr;
    if (status == Game_Status::PLAYING) {
        if (auto* ads = GameController::AdsController.get()) ads->SetBannerShow(true);
        next = PlayUI.get();
    } else {
        if (status == Game_Status::START) {
            if (auto* ads = GameController::AdsController.get()) ads->SetBannerShow(false);
            CheckAvaiableCanon();
            if (auto* audio = Audio()) {
                audio->StopBackgroundMusic(DATA_RESOURCES::AUDIO::BACKGROUND);
                audio->StopBackgroundMusic(DATA_RESOURCES::AUDIO::BACKGROUND2);
            }
        }
        next = MenuUI.get();
    }
    _currentGameState = next;
    if (next) next->Open();
    if (status == Game_Status::START) SaveNoticeToast::ShowPending();
}

// Puts cannon 0 back when the trial of an unowned cannon is used up. This happens on the return to
// the menu, so the last try is still a full run: StartGame() takes NumTry from 1 to 0, the run is
// played, and only then is the cannon swapped.
void PlayController::CheckAvaiableCanon() {
    const auto* canon = Canon.get();
    if (!canon) return;
    const CannonStatus* status = StatusOf(canon->CanonId);
    if (status && !status->IsOpen && status->NumTry <= 0) SetCanon(0);
}

// Starts a run in either mode: the state is set to PLAYING, the values of the last run are
// cleared, and then survival, the boss or the level's balls are set going. Cannon and field are
// reset before anything is spawned.
void PlayController::StartGame() {
    // Asked for at the start, so that the video has the length of the run to load before a loss
    // may offer it.
    if (RewardedAdController* video = SecondChanceVideo(); video && !video->IsAdLoaded()) video->ReloadAd();
    CountPlay += 1;
    BallSprite = engine::Resources<engine::Sprite>::load(DATA_RESOURCES::BALL_IMAGE_BASE + std::to_string(engine::Random::range(1, 5)));
    SetGameStatus(Game_Status::PLAYING);
    DataGame& data = Data();
    if (auto* hud = PlayUI.get()) hud->SetLevel(data.CurrentLevel);
    // Allows one offer of a second chance in the new run.
    _secondChance = false;
    if (auto* canon = Canon.get()) canon->Reset();
    if (auto* field = FrameGame.get()) field->ReSet();
    CurrentCoin = 0;
    _timePlay = 0.0f;
    if (auto* canon = Canon.get())
        if (CannonStatus* status = StatusOf(canon->CanonId); status && !status->IsOpen)
            status->NumTry = std::max(status->NumTry - 1, 0);
    data.NumPlay += 1;
    if (auto* audio = Audio())
        audio->PlayLoop(engine::Random::range(0, 2) == 0 ? DATA_RESOURCES::AUDIO::BACKGROUND
                                                         : DATA_RESOURCES::AUDIO::BACKGROUND2);
    if (SurvivalMode) {
        // A survival run has no boss, whatever the last level run was.
        BossFighting = false;
        if (auto* spawner = EndlessSpawnBall.get()) spawner->Spawn();
        LogEvent("start_game_surviral");
        return;
    }
    const std::int32_t level = data.CurrentLevel + 1;
    // Every fifth level is a boss fight: stored level 4 is level 5 and has a boss, stored level 5
    // is level 6 and has none.
    BossFighting = level % 5 == 0;
    if (BossFighting) {
        if (auto* field = FrameGame.get()) field->CreateBoss();
    } else if (auto* spawner = BallsManager.get()) {
        spawner->Spawn();
    }
    SetLevelStat(quenvale::BallsManager::TotalBallInLevel);
    LogEvent("start_game", "level", static_cast<float>(data.CurrentLevel));
}

void PlayController::SetLevelStat(std::int32_t maxBall) {
    if (auto* hud = PlayUI.get()) hud->SetMaxBall(maxBall);
}

// Marks the level as won at once, but leaves the change of level to the routine. WAIT stops the
// play clock in the meantime, and the completion is reported while CurrentLevel still names the
// level just won.
void PlayController::NextLevel() {
    GameStatus = Game_Status::WAIT;
    if (auto* hud = PlayUI.get()) hud->SetPercent(100);
    if (auto* analytics = GameController::AnalyticsController.get())
        analytics->LogLevelComplete(Data().CurrentLevel);
    startRoutine(IeNextLevel());
}

engine::Routine PlayController::IeNextLevel() {
    // A win over a boss is left on screen longer before the dialog comes.
    co_await engine::waitSeconds(BossFighting ? 4.0f : 1.5f);
    GameStatus = Game_Status::GAMEOVER;
    if (auto* audio = Audio()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::REWARD);
    DataGame& data = Data();
    LogEvent("win_game", "time_play", _timePlay);
    // Has to come before CurrentLevel is raised, as the event is looked up by the level just won.
    if (const char* levelEvent = WinEventForLevel(data.CurrentLevel)) LogEvent(levelEvent);
    data.HighPercent = 0;
    data.NumLose = 0;
    data.CurrentLevel += 1;
    // After the raise the stored number equals the cleared level counted from 1: winning stored
    // level 4 logs "level 5 cleared".
    Log("IeNextLevel", "level " + std::to_string(data.CurrentLevel) + " cleared");
    Preference::Instance().SaveSoon();
    if (Popup* levelClear = Dialogs() ? Dialogs()->DialogLevelClear() : nullptr) levelClear->Show();
    if (auto* canon = Canon.get()) canon->Reset();
    if (auto* field = FrameGame.get()) field->ReSet();
}

// Handles a lost run in up to two passes. If OfferSecondChance() shows its dialog, nothing is
// recorded yet; a later call in the same run finds _secondChance set, skips the offer and records
// the loss.
void PlayController::GameOver() {
    const bool offeredBefore = _secondChance;
    GameStatus = Game_Status::GAMEOVER;
    if (!offeredBefore && OfferSecondChance()) return;
    DataGame& data = Data();
    if (!data.FirstDie) {
        // Set after the offer was considered, so the player's very first loss never brings a
        // second chance.
        data.FirstDie = true;
        Tutorial = true;
    }
    PauseGame();
    if (auto* shown = _currentGameState.get()) shown->Close();
    if (quenvale::DialogGameOver* gameOver = Dialogs() ? Dialogs()->DialogGameOver() : nullptr) gameOver->Show();
    // Lost survival runs are left out of this count, which a level win sets back to 0.
    if (!SurvivalMode) data.NumLose += 1;
    const std::int32_t score = PlayUI.get() ? PlayUI->Score : 0;
    if (auto* analytics = GameController::AnalyticsController.get())
        analytics->LogLevelFailed(data.CurrentLevel, score);
    Log("GameOver", "run lost at level " + std::to_string(data.CurrentLevel + 1));
    Preference::Instance().SaveSoon();
}

// The second chance is for a player who has lost before, from the third level on, once the run
// is half done (or scored 50 in survival), and only with a video ready to play.
bool PlayController::OfferSecondChance() {
    const DataGame& data = Data();
    const std::int32_t score = PlayUI.get() ? PlayUI->Score : 0;
    // Stored level 2, an earlier loss and a score of 50 just pass; 49 does not.
    if (data.CurrentLevel < kSecondChanceFirstLevel || !data.FirstDie || score < kSecondChanceMinScore) return false;
    RewardedAdController* video = SecondChanceVideo();
    if (!video || !video->IsAdLoaded()) return false;
    // Set before the dialog appears, so this run cannot make a second offer, whether it is taken
    // or not.
    _secondChance = true;
    PauseGame();
    // Neither pointer needs a check here, since the video found above was reached through both.
    Dialogs()->DialogSecondChance()->Show();
    return true;
}

// Takes up the run where it stopped: same field, score and clock. The cannon gets its shield
// before the balls move again, so one resting on it does not end the run at once.
void PlayController::SecondChance() {
    GameStatus = Game_Status::PLAYING;
    if (auto* canon = Canon.get()) canon->TimeImmortal = kSecondChanceShield;
    ResumeGame();
}

// Stops the balls alone and leaves GameStatus to the caller. Entries whose ball is gone are passed
// over.
void PlayController::PauseGame() {
    if (auto* field = FrameGame.get())
        for (const auto& ball : field->Balls)
            if (auto* live = ball.get()) live->Pause();
}

void PlayController::ResumeGame() {
    if (auto* field = FrameGame.get())
        for (const auto& ball : field->Balls)
            if (auto* live = ball.get()) live->Resume();
}

// Clears away a finished run and goes back to the menu. The spawners are stopped first, so that no
// routine adds a ball while the field is being emptied.
void PlayController::ContinueGameOver() {
    engine::Resources<engine::Sprite>::unloadUnused();
    if (auto* spawner = BallsManager.get()) spawner->stopAllRoutines();
    if (auto* spawner = EndlessSpawnBall.get()) spawner->stopAllRoutines();
    PauseGame();
    if (auto* field = FrameGame.get())
        for (const auto& ball : field->Balls)
            if (auto* live = ball.get()) live->DestroyBall();
    SetRandomBackground();
    if (auto* field = FrameGame.get()) {
        // The balls were destroyed through this list, so it is emptied only after that loop.
        field->Balls.clear();
        field->ReSet();
    }
    SetGameStatus(Game_Status::START);
    if (auto* canon = Canon.get()) canon->Reset();
}

void PlayController::SavePlayData() { Preference::Instance().SaveData(); }

// Compares calendar days in local time, not hours passed: a reward taken at 23:50 is followed by
// the next one at 00:10. A stored time of 0 counts as never taken.
bool PlayController::DailyRewardAvailable() const {
    const std::int64_t last = Data().DailyRewardLastTime;
    if (last == 0) return true;
    const engine::CivilTime shown = engine::civilFromTicks(last);
    const engine::CivilTime today = engine::civilFromTicks(engine::LocalClock::now());
    return shown.year != today.year || shown.month != today.month || shown.day != today.day;
}

// Offers what has built up while the player was away: idle earnings first, then the daily reward.
// One call may show both. It does nothing during a run, so no reward dialog covers play.
void PlayController::CheckOfflineEarn() {
    if (GameStatus == Game_Status::PLAYING) return;
    DataGame& data = Data();
    DialogManager* dialogs = GameController::DialogManager.get();
    if (!dialogs) return;
    // A clock set back gives a negative time away, which never opens the dialog.
    if (data.LastOnlineTime != 0 &&
        DialogIdleEarn::SecondsAway(data.LastOnlineTime, engine::LocalClock::now()) > DialogIdleEarn::IDLE_SECONDS)
        if (DialogIdleEarn* idle = dialogs->DialogIdleEarn()) idle->Show();
    if (!DailyRewardAvailable()) return;
    quenvale::DialogDailyReward* daily = dialogs->DialogDailyReward();
    if (!daily) return;
    // The day shown is worked out from the cycle count as it stands before ResetDailyReward()
    // runs.
    daily->Show(DialogDailyReward::CycleDay(data.DailyRewardCycleCount));
    data.ResetDailyReward();
    if (auto* menu = MenuUI.get()) menu->UpdateMission();
}

void PlayController::OnStageOpen() {
    // Has to come first: with the status still at PLAYING, CheckOfflineEarn() would return without
    // offering anything.
    SetGameStatus(Game_Status::START);
    CheckOfflineEarn();
}

void PlayController::OnStageClose() { SavePlayData(); }

// Saves both on leaving and on coming back, but looks for rewards only on coming back.
void PlayController::OnApplicationPause(bool pause) {
    SavePlayData();
    if (!pause) CheckOfflineEarn();
}

void PlayController::OnApplicationQuit() { SavePlayData(); }

}  // namespace quenvale
