/*
 * Keeps the play screen's texts and progress bar in step with a run. SetLevel starts the run;
 * level mode then goes through SetMaxBall and UpdateProgress or UpdateProgress2, while survival
 * goes through AddScore. Both paths share Score and TextScore, as a percentage or a running total,
 * so SetLevel has to reset them when a run begins. The mode is read from PlayController, and a
 * missing controller counts as level mode.
 */
#include "game/ui/PlayUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/FormatUtil.h"

namespace quenvale {
namespace {

constexpr float kProgressTime = 0.3f;
constexpr int32_t kMaxPercent = 100;
// Destroyed balls never show the level as complete; only the controller's report does.
constexpr int64_t kMaxRunningPercent = 99;

int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

/// Toward zero; NaN is 0 and values beyond the range stop at its ends.
int32_t truncateToInt32(float value) {
    // NaN compares false with both limits, so the clamp would let it through to a conversion that
    // is undefined.
    if (std::isnan(value)) return 0;
    // The limits are doubles because a float cannot hold 2147483647: it rounds up to 2147483648,
    // which no longer fits an int32.
    const double limitLow = std::numeric_limits<int32_t>::min(), limitHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(static_cast<double>(value)), limitLow, limitHigh));
}

void setText(const engine::Ref<engine::Text>& text, std::string content) {
    if (engine::Text* shown = text.get()) shown->text = std::move(content);
}

/// The object holding the text (the level badge, the high-score holder).
void setHolderActive(const engine::Ref<engine::Text>& text, bool active) {
    engine::Text* shown = text.get();
    if (!shown) return;
    if (engine::Transform* holder = shown->transform().parent()) holder->gameObject().setActive(active);
}

}  // namespace

bool PlayUI::SurvivalMode() {
    const quenvale::PlayController* play = PlayController();
    return play && play->SurvivalMode;
}

void PlayUI::SetLevel(int32_t level) {
    if (SurvivalMode()) {
        // AddScore adds to what is there, so a percentage left from level mode has to go first;
        // adding 0 then just redraws the score and the best score.
        Score = 0;
        AddScore(0);
        setHolderActive(TextCurrentLevel, false);
        if (engine::GameObject* holder = ScoreHolder.get()) holder->setActive(true);
        return;
    }
    Preference::Instance().DataGame.CurrentLevel = level;
    // Level 4 reads "Lv 5" with 6 as the next; the 64-bit sum keeps the largest int32 from
    // overflowing.
    setText(TextCurrentLevel, "Lv " + std::to_string(static_cast<int64_t>(level) + 1));
    setText(TextNextLevel, std::to_string(static_cast<int64_t>(level) + 2));
    if (engine::Slider* bar = Progress.get()) bar->setValue(0.0f);
    SetPercent(0);
    setHolderActive(TextCurrentLevel, true);
}

void PlayUI::SetMaxBall(int32_t maxBall) {
    _numberOfBallToSpawn = maxBall;
    SetPercent(0);
    TweenProgress(0.0f, kProgressTime);
}

void PlayUI::SetPercent(int32_t score) {
    const int32_t shown = std::min(score, kMaxPercent);
    setText(TextScore, std::to_string(shown) + "%");
    Score = shown;
}

void PlayUI::AddScore(int32_t score) {
    Score = clampToInt32(static_cast<int64_t>(Score) + score);
    setText(TextScore, FormatUtil::FormatMoneyDetail(Score));
    DataGame& data = Preference::Instance().DataGame;
    data.HighScore = std::max(data.HighScore, Score);
    setText(TextHighScore, FormatUtil::FormatHighScore(data.HighScore));
}

void PlayUI::UpdateProgress(int32_t ball) {
    // Zero is the value before SetMaxBall, and the integer division below cannot take it.
    if (_numberOfBallToSpawn == 0) return;
    const float total = static_cast<float>(_numberOfBallToSpawn);
    TweenProgress((static_cast<float>(ball) + 1.0f) * 100.0f / total, kProgressTime);
    // The counter is taken as 0-based: ball 4 of 20 gives (400 + 100) / 20 = 25, and ball 19 gives
    // 100, which the text holds at 99 while the bar runs to its end.
    const int64_t percent = (static_cast<int64_t>(ball) * 100 + 100) / _numberOfBallToSpawn;
    SetPercent(clampToInt32(std::min(kMaxRunningPercent, percent)));
}

void PlayUI::UpdateProgress2(float value) {
    TweenProgress(value, kProgressTime);
    // No cap at 99 on this path: 62.9 shows as 62% and 100 as 100%.
    SetPercent(truncateToInt32(value));
}

void PlayUI::Open() {
    GameState::Open();
    ShowModeParts(SurvivalMode());
}

void PlayUI::ShowModeParts(bool survival) const {
    setHolderActive(TextCurrentLevel, !survival);
    setHolderActive(TextHighScore, survival);
    if (engine::Slider* bar = Progress.get()) bar->gameObject().setActive(!survival);
    if (engine::GameObject* holder = ScoreHolder.get()) holder->setActive(survival);
}

void PlayUI::Update() { setText(TextCoin, FormatUtil::FormatMoney(Preference::Instance().DataGame.Coin)); }

void PlayUI::TweenProgress(float value, float duration) const {
    engine::Slider* bar = Progress.get();
    if (!bar) return;
    engine::tween::to([bar] { return bar->value(); }, [bar](float v) { bar->setValue(v); }, value, duration, bar);
}

}  // namespace quenvale
