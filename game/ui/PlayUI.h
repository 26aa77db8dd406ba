#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/GameState.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace quenvale {

/// The in-play HUD: current and next level with a progress bar and percentage in level mode, the
/// run's score and the best score in survival mode, and the coin balance at all times.
class PlayUI : public GameState {
public:
    static constexpr const char* _SCRIPT_NAME = "[PlayUI] --> ";

    /// Its parent object is the level badge.
    engine::Ref<engine::Text> TextCurrentLevel;
    engine::Ref<engine::Text> TextNextLevel;
    /// The percentage in level mode, the score in survival mode.
    engine::Ref<engine::Text> TextScore;
    /// Its parent object is the high-score holder.
    engine::Ref<engine::Text> TextHighScore;
    engine::Ref<engine::Text> TextCoin;
    /// Values 0 to 100.
    engine::Ref<engine::Slider> Progress;
    /// The backing the survival score stands on; shown exactly in survival mode (none on a
    /// layout without one).
    engine::Ref<engine::GameObject> ScoreHolder;

    /// The shown percentage (0 to 100) in level mode, the run's score in survival mode.
    int32_t Score = 0;

    /// `level` is 0-based.
    void SetLevel(int32_t level);
    void SetMaxBall(int32_t maxBall);
    /// At most 100 is shown.
    void SetPercent(int32_t score);
    void AddScore(int32_t score);
    /// `ball` is the level's running ball counter when a ball is destroyed. The text stays below
    /// 100 % until the level is reported complete; the bar itself may reach the end.
    void UpdateProgress(int32_t ball);
    /// `value` is a percentage (boss fights).
    void UpdateProgress2(float value);

    void Open() override;
    void Update() override;

private:
    static bool SurvivalMode();
    void ShowModeParts(bool survival) const;
    void TweenProgress(float value, float duration) const;

    int32_t _numberOfBallToSpawn = 0;
};

}  // namespace quenvale
