/*
 * Moves a panel's strips and centre in and out of view. The places where the strips were laid out
 * are recorded once, before anything moves, and Open and Close both compute their targets from
 * those records. Either call first kills the tweens of the one before, then starts new ones that
 * share a single duration. Parts that are not set are skipped.
 */
#include "game/ui/GameState.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/services/AudioController.h"

namespace quenvale {
namespace {

float heightOf(engine::RectTransform& strip) { return strip.rect().height; }

/// The strip's local position as laid out now (a resize since the last frame shows up here).
engine::Vec2 currentLocalPosition(engine::RectTransform& strip) {
    // Layout has to run before the read, otherwise the position could be the one from before a
    // resize.
    strip.updateLayout();
    return strip.transform().localPosition();
}

void moveLocalY(engine::RectTransform& strip, float y) {
    const engine::Vec2 at = currentLocalPosition(strip);
    strip.transform().setLocalPosition({at.x, y});
}

engine::Tween slideY(engine::RectTransform& strip, float y, float duration) {
    return engine::tween::localMoveY(strip.transform(), y, duration).ease(engine::Ease::OutQuad);
}

}  // namespace

quenvale::PlayController* GameState::PlayController() { return quenvale::PlayController::Current(); }

void GameState::Start() { RecordRestPositions(); }

void GameState::RecordRestPositions() {
    // A second recording would take the off-screen places for the rest positions, and Open would
    // then slide the strips to the wrong spot.
    if (_restRecorded) return;
    _restRecorded = true;
    if (engine::RectTransform* top = Top.get()) {
        _topPos = currentLocalPosition(*top);
        // Out of sight means one strip height past rest: resting at y 500 with height 120, the top
        // strip waits at 620.
        moveLocalY(*top, _topPos.y + heightOf(*top));
    }
    if (engine::RectTransform* bottom = Bottom.get()) {
        _bottomPos = currentLocalPosition(*bottom);
        moveLocalY(*bottom, _bottomPos.y - heightOf(*bottom));
    }
    if (engine::CanvasGroup* group = CenterGroup()) group->alpha = 0.0f;
}

void GameState::Open() {
    // A panel whose first enabling is this call has not recorded where its parts rest yet; doing
    // it now keeps the authored places instead of whatever Start would find mid-entrance.
    RecordRestPositions();
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::APPEAR);
    // Tweens left from a Close would pull the strips the other way, and its top tween carries the
    // callback that deactivates the panel.
    KillTweens();
    gameObject().setActive(true);
    if (engine::RectTransform* top = Top.get()) _tweenTop = slideY(*top, _topPos.y, _timeM);
    if (engine::RectTransform* bottom = Bottom.get()) _tweenBot = slideY(*bottom, _bottomPos.y, _timeM);
    if (CenterGroup()) _tweenCenter = FadeCenter(1.0f);
}

void GameState::Close() {
    RecordRestPositions();
    KillTweens();
    if (engine::RectTransform* top = Top.get()) {
        // The callback runs after the slide, when the panel may already be destroyed, so it holds
        // a Ref and checks it again.
        engine::Ref<engine::GameObject> panel(&gameObject());
        _tweenTop = slideY(*top, _topPos.y + heightOf(*top), _timeM).onComplete([panel] {
            if (engine::GameObject* object = panel.get()) object->setActive(false);
        });
    }
    if (engine::RectTransform* bottom = Bottom.get())
        _tweenBot = slideY(*bottom, _bottomPos.y - heightOf(*bottom), _timeM);
    if (CenterGroup()) _tweenCenter = FadeCenter(0.0f);
}

engine::CanvasGroup* GameState::CenterGroup() const {
    engine::RectTransform* center = Center.get();
    return center ? center->getComponent<engine::CanvasGroup>() : nullptr;
}

engine::Tween GameState::FadeCenter(float alpha) const {
    engine::CanvasGroup* group = CenterGroup();
    // Both lambdas dereference the group unchecked; callers test CenterGroup() before they call
    // this.
    return engine::tween::to([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, _timeM,
                             group);
}

void GameState::KillTweens() {
    _tweenTop.kill();
    _tweenBot.kill();
    _tweenCenter.kill();
}

}  // namespace quenvale
