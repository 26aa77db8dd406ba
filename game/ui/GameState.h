#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace quenvale {

class PlayController;

/// Base of the full-screen panels of the play stage. A panel has up to three parts: a strip that
/// slides in from above, one that slides in from below, and a centre area whose canvas group
/// fades. Open and Close animate them; a closing panel goes inactive once its top strip is out.
class GameState : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[GameState] --> ";

    engine::Ref<engine::RectTransform> Top;
    engine::Ref<engine::RectTransform> Bottom;
    /// Carries the engine::CanvasGroup whose alpha is faded.
    engine::Ref<engine::RectTransform> Center;

    /// The play stage's controller (PlayController::Current()); null when there is none.
    static quenvale::PlayController* PlayController();

    /// Records the rest positions and puts the parts out of sight, unless Open or Close did
    /// that already.
    void Start() override;
    virtual void Open();
    virtual void Close();

private:
    /// Runs once: the strips' on-screen places become the rest positions, then the strips move
    /// out past the screen edges and the centre turns transparent.
    void RecordRestPositions();
    engine::CanvasGroup* CenterGroup() const;
    engine::Tween FadeCenter(float alpha) const;
    void KillTweens();

    engine::Vec2 _topPos{};
    engine::Vec2 _bottomPos{};
    float _timeM = 0.3f;
    engine::Tween _tweenTop;
    engine::Tween _tweenBot;
    engine::Tween _tweenCenter;
    bool _restRecorded = false;
};

}  // namespace quenvale
