/*
 * Runs one ball from its entry to its end: it slides in from a side or is placed directly, then
 * falls, spins and bounces with a kick set by its size. The playfield must be known first, because
 * SetSize scales the ball from the field's width and SetHearth hands a spent ball to
 * FrameGame::SplitBall. Bleed, and Update for a ball far out of the field, both go through
 * SetHearth, which redraws number and colour or ends the ball. Pause stores the body and collider
 * state that Resume puts back.
 */
#include "game/field/Ball.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameColor.h"
#include "game/app/GameController.h"
#include "game/common/NumberCast.h"
#include "game/common/ObjectTags.h"
#include "game/effects/EffectController.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/services/AudioController.h"
#include "game/ui/FormatUtil.h"
#include "game/ui/PlayUI.h"

namespace quenvale {

namespace {

constexpr float kSlideSeconds = 0.9f;
constexpr float kSpinSeconds = 6.0f;
constexpr float kPulseFactor = 1.15f;
constexpr float kPulseHalfSeconds = 0.02f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kOutOfFieldY = 30.0f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeStrengthPerSize = 0.04f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

// Upper bounds of each colour band, lowest first; above the last one the next colour is used.
constexpr float kColourBands[] = {5.0f, 10.0f, 20.0f, 40.0f, 80.0f, 160.0f, 320.0f, 640.0f};

/// The number drawn on a ball: hit points rounded up, saturated so that absurd or infinite
/// values still give a text.
std::int64_t ShownHitPoints(float hearth) {
    const double up = std::ceil(static_cast<double>(hearth));
    if (std::isnan(up)) return 0;
    // As a double the largest int64 rounds up to 2^63, one more than the type holds, so the test
    // below must be >= and not >.
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (up >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (up <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(up);
}

}  // namespace

// A bound belongs to the lower band: 5 gives 0, 5.5 gives 1, 640 gives 7 and anything above gives
// 8. GAME_COLOR therefore needs at least nine entries, since SetHearth uses the result as an index
// without a check.
int Ball::ColorIndexFor(float hearth) {
    int index = 0;
    for (float bound : kColourBands) {
        if (hearth <= bound) return index;
        ++index;
    }
    return index;
}

float Ball::TextScaleFor(float hearth) {
    if (hearth < 10.0f) return 0.3f;
    if (hearth < 100.0f) return 0.2f;
    return 0.14f;
}

quenvale::PlayController* Ball::Play() const {
    if (auto* field = _frameGame.get())
        if (auto* play = field->PlayController.get()) return play;
    return nullptr;
}

// True only with a play controller present, which is why code behind this test uses Play() without
// checking it again.
bool Ball::Playing() const {
    const auto* play = Play();
    return play && play->GameStatus == Game_Status::PLAYING;
}

float Ball::ColliderRadius() const {
    const auto* shape = CircleShape.get();
    return shape ? shape->radius() : 0.5f;
}

// Uses the stored _scale and not the transform's, so a running pulse does not change the radius.
float Ball::WorldRadius() const { return _scale.x * ColliderRadius(); }

void Ball::Start() { BaseController::Start(); }

void Ball::SetFrameGame(FrameGame& frameGame) { _frameGame = &frameGame; }

void Ball::SetSize(std::int32_t size) {
    // The size indexes _ballSize here and _yForce on landing, so it has to end up between 0 and 3.
    if (size < 0 || size >= static_cast<std::int32_t>(_ballSize.size())) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "SetSize(): no ball size " + std::to_string(size) +
                           "; the nearest one is used");
        size = std::clamp(size, 0, static_cast<std::int32_t>(_ballSize.size()) - 1);
    }
    Size = size;
    const float horz = _frameGame ? _frameGame->HorzExtent : 0.0f;
    const float r = ColliderRadius();
    // Makes the world radius a fixed share of half the field width: size 0 with a half width of 5
    // and a collider radius of 0.5 gives 0.14 * 5 / 0.5 = 1.4, so a world radius of 0.7. Without a
    // playfield the scale is 0.
    const float s = r > 0.0f ? _ballSize[static_cast<std::size_t>(Size)] * horz / r : 0.0f;
    _scale = {s, s};
    transform().setLocalScale(_scale);
}

// Drops the fraction, so 7.9 becomes 7, and never goes below 1, so a new ball cannot split while
// it is being set up. Hearth then equals OrigilHearth, and no pulse starts either.
void Ball::SetOrigilHearth(float hearth) {
    // NaN compares false, so it gives 1 as well.
    OrigilHearth = hearth >= 1.0f ? truncateToInt32(hearth) : 1;
    SetHearth(static_cast<float>(OrigilHearth));
}

void Ball::SetHearth(float hearth) {
    Hearth = hearth;
    // NaN points (from a NaN hit) would leave a ball nothing can kill: it splits like 0.
    if (!(hearth > 0.0f)) {
        Hearth = 0.0f;
        if (auto* field = _frameGame.get()) {
            field->SplitBall(this, transform().position());
        } else {
            engine::Log::warning(std::string(_SCRIPT_NAME) + "SetHearth(): no playfield; the ball is removed");
            engine::destroy(gameObject());
        }
        return;
    }
    if (auto* text = WorldText.get()) {
        const float scale = TextScaleFor(hearth);
        text->transform().setLocalScale({scale, scale});
        const std::string shown = FormatUtil::FormatMoney(ShownHitPoints(hearth));
        // Copies under the number (its outline) show the same text.
        for (auto* copy : NumberTexts()) copy->text = shown;
    }
    if (auto* view = SpriteView.get()) {
        const float alpha = view->color.a;
        view->color = GameColor::GAME_COLOR[static_cast<std::size_t>(ColorIndexFor(hearth))].withAlpha(alpha);
    }
    // The old pulse stops where it is. The next one aims at fixed multiples of _scale, so quick
    // hits cannot make the ball drift in size.
    _tweenScale.kill(false);
    if (!(_scale == engine::Vec2{}) && Hearth < static_cast<float>(OrigilHearth)) StartPulse();
}

const std::vector<engine::WorldText*>& Ball::NumberTexts() {
    // The copies live below the number in the ball's own tree, so they go only with the ball.
    if (_numberTexts.empty())
        if (auto* text = WorldText.get()) _numberTexts = text->gameObject().getComponentsInChildren<engine::WorldText>(true);
    return _numberTexts;
}

void Ball::StartPulse() {
    engine::Transform& own = transform();
    _tweenScale = engine::tween::sequence();
    _tweenScale.append(engine::tween::scale(own, _scale * kPulseFactor, kPulseHalfSeconds))
        .append(engine::tween::scale(own, _scale, kPulseHalfSeconds))
        .target(&own);
}

void Ball::InitBall(FrameGame& frameGame, std::int32_t size, float hearth) {
    _frameGame = &frameGame;
    if (auto* play = frameGame.PlayController.get())
        if (play->BallSprite)
            if (auto* view = SpriteView.get()) view->sprite = play->BallSprite;
    SetSize(size);
    SetOrigilHearth(hearth);
}

void Ball::InitBall(FrameGame& frameGame, engine::Vec2 position, bool isLeft, float targetX, std::int32_t size,
                    float hearth) {
    InitBall(frameGame, size, hearth);
    const float r = ColliderRadius();
    // The world radius, known only after the shorter InitBall has scaled the ball. The ball starts
    // this far beyond position.x, just outside the edge.
    const float R = r * transform().localScale().x;
    transform().setPosition({isLeft ? position.x - R : position.x + R, position.y - r});

    const float vX = static_cast<float>(isLeft ? engine::Random::range(70, 140) : engine::Random::range(-140, -70));
    // Moves the target further in when a large ball would not yet be clear of the edge. With the
    // left edge at -5 and targetX at -3.33, a radius of 0.7 keeps -3.33, while one of 2.2 gives
    // -2.8.
    const float target = isLeft ? std::max(targetX, position.x + R) : std::min(targetX, position.x - R);
    _moveTween = engine::tween::moveX(transform(), target, kSlideSeconds).onComplete([this, vX] {
        StartRig();
        if (auto* body = Body.get()) body->addForce({vX, 0.0f});
    });
}

// Hands the ball over to physics. It runs when the slide ends, or right after InitBall for balls
// from a split or a boss, which have no slide.
void Ball::StartRig() {
    if (auto* shape = CircleShape.get()) shape->setTrigger(false);
    if (auto* body = Body.get()) body->setGravityScale(_gravity);
    _tween.kill(false);
    _tween = engine::tween::rotate(transform(), 360.0f, kSpinSeconds, engine::tween::RotateMode::FastBeyond360)
                 .loops(-1, engine::LoopType::Restart);
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(ObjectTags::GROUND) || !Playing()) return;
    if (auto* body = Body.get()) {
        // Clearing the fall speed first makes the kick the same from any height; the sideways
        // speed carries on.
        body->setVelocity({body->velocity().x, 0.0f});
        body->addForce({0.0f, _yForce[static_cast<std::size_t>(Size)]});
    }
    if (auto* effects = Play()->EffectController.get()) effects->StartDustEffect(*this);
    ShakeCamera();
}

void Ball::ShakeCamera() const {
    auto* camera = engine::Camera::main();
    if (!camera) return;
    // Completing the running shake puts the camera back where it rests before the next one starts.
    _cameraShake.kill(true);
    _cameraShake = engine::tween::shakePosition(camera->transform(), kShakeSeconds,
                                                static_cast<float>(Size + 1) * kShakeStrengthPerSize, kShakeVibrato,
                                                kShakeRandomness, true);
}

void Ball::Update() {
    if (!gameObject().activeInHierarchy() || Hearth <= 0.0f) return;
    const float y = transform().position().y;
    // Counts as a kill, so the ball leaves FrameGame's list; a normal level cannot end while that
    // list holds one.
    if (y < -kOutOfFieldY || y > kOutOfFieldY) SetHearth(0.0f);
}

void Ball::Bleed(float power) {
    if (!Playing()) return;
    SetHearth(Hearth - power);
    auto* play = Play();
    if (play->SurvivalMode)
        if (auto* hud = play->PlayUI.get()) hud->AddScore(truncateToInt32(std::min(power, Hearth)));
    if (auto* effects = play->EffectController.get()) effects->StartBleed(*this);
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::BALL_BREAK2);
}

bool Ball::OnFrameGame() const {
    const float horz = _frameGame ? _frameGame->HorzExtent : 0.0f;
    const float R = WorldRadius();
    const float x = transform().position().x;
    return x > -horz - R && x < horz + R;
}

void Ball::DestroyBall() {
    auto* view = SpriteView.get();
    if (!view) {
        engine::destroy(gameObject());
        return;
    }
    // The tween outlives this call, so it holds references to the three parts and tests them on
    // each step.
    engine::Ref<engine::SpriteRenderer> picture = view;
    engine::Ref<engine::WorldText> number = WorldText;
    engine::Ref<engine::SpriteRenderer> face = Eye;
    engine::tween::to([picture] { return picture ? picture->color.a : 0.0f; },
                      [picture](float a) {
                          if (auto* p = picture.get()) p->color.a = a;
                      },
                      0.0f, kFadeSeconds, &gameObject())
        .onUpdate([picture, number, face] {
            const float alpha = picture ? picture->color.a : 0.0f;
            // The face is drawn over the picture: left opaque it would float on alone.
            if (auto* eyes = face.get()) eyes->color.a = std::min(eyes->color.a, alpha);
            auto* text = number.get();
            if (!text) return;
            // Taking the smaller alpha means the fade never brightens a copy that was already
            // fainter.
            for (auto* copy : text->gameObject().getComponentsInChildren<engine::WorldText>(true))
                if (copy != text) copy->color.a = std::min(copy->color.a, alpha);
            text->color = engine::Color::white().withAlpha(alpha);
        })
        .onComplete([this] { engine::destroy(gameObject()); });
}

void Ball::Pause() {
    auto* body = Body.get();
    auto* shape = CircleShape.get();
    if (body) {
        _savedVelocity = body->velocity();
        _saveGravity = body->gravityScale();
    }
    if (shape) {
        // A ball still sliding in may be a trigger, so the flag is stored instead of assumed.
        _saveTrigger = shape->isTrigger();
        shape->setTrigger(true);
    }
    if (body) {
        body->setGravityScale(0.0f);
        body->setVelocity({});
        body->setKinematic(true);
    }
    _tween.pause();
    // Holding the slide also holds its completion step, which would switch on gravity and
    // collisions during the pause.
    _moveTween.pause();
    _tweenScale.pause();
}

void Ball::Resume() {
    if (auto* body = Body.get()) {
        body->setKinematic(false);
        body->setVelocity(_savedVelocity);
        body->setGravityScale(_saveGravity);
    }
    if (auto* shape = CircleShape.get()) shape->setTrigger(_saveTrigger);
    _tween.rewind();
    _moveTween.play();
    _tweenScale.play();
}

}  // namespace quenvale
