#include "game/play/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/field/Ball.h"
#include "game/field/Coin.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/weapons/Canon.h"

namespace quenvale {

namespace {

// A ball whose bottom comes this close above the cannon's top is about to land on it.
constexpr float kDangerHeight = 1.6f;
// Room kept between a dropping ball and the cannon when stepping aside.
constexpr float kDodgeMargin = 0.35f;
// How far ahead the finger leads a moving ball, in seconds.
constexpr float kLeadSeconds = 0.25f;

struct BallView {
    engine::Vec2 position;
    engine::Vec2 velocity;
    float radius = 0.0f;
};

bool ViewOf(const Ball& ball, BallView& view) {
    const auto* shape = ball.CircleShape.get();
    if (!ball.gameObject().activeInHierarchy() || !shape || !shape->enabled() || !ball.OnFrameGame()) return false;
    view.position = ball.transform().position();
    view.radius = shape->bounds().extents.x;
    view.velocity = ball.Body.get() ? ball.Body->velocity() : engine::Vec2{};
    return true;
}

/// Lower balls land sooner; big ones are the hardest to get away from.
float DangerOf(const BallView& ball, float canonTop) {
    const float height = ball.position.y - ball.radius - canonTop;
    const float falling = ball.velocity.y < 0.0f ? 1.0f : 0.0f;
    return -height + falling * 0.5f + ball.radius;
}

float ClampToField(float x, const FrameGame& field, float halfWidth) {
    const float limit = std::max(field.HorzExtent - halfWidth, 0.0f);
    return std::clamp(x, -limit, limit);
}

/// Steps aside from balls about to land on the cannon; returns false when none threatens.
bool DodgeX(const std::vector<BallView>& balls, float canonX, float canonTop, float halfWidth, const FrameGame& field,
            float& x) {
    for (const BallView& ball : balls) {
        const float height = ball.position.y - ball.radius - canonTop;
        const float reach = ball.radius + halfWidth + kDodgeMargin;
        if (height > kDangerHeight || std::fabs(ball.position.x - canonX) > reach) continue;
        const float left = ClampToField(ball.position.x - reach, field, halfWidth);
        const float right = ClampToField(ball.position.x + reach, field, halfWidth);
        const bool leftClear = ball.position.x - left >= reach * 0.99f;
        const bool rightClear = right - ball.position.x >= reach * 0.99f;
        if (leftClear && (!rightClear || std::fabs(left - canonX) < std::fabs(right - canonX))) {
            x = left;
        } else {
            x = rightClear ? right : left;
        }
        return true;
    }
    return false;
}

bool NearestCoinX(const FrameGame& field, float canonX, float& x) {
    float best = std::numeric_limits<float>::max();
    for (const auto& coin : field.Coins) {
        const Coin* live = coin.get();
        if (!live) continue;
        const float cx = live->transform().position().x;
        if (std::fabs(cx - canonX) < best) {
            best = std::fabs(cx - canonX);
            x = cx;
        }
    }
    return best != std::numeric_limits<float>::max();
}

}  // namespace

AutoPlayer& AutoPlayer::Install() {
    engine::GameObject& holder = engine::GameObject::create("AutoPlayer");
    engine::Engine::current().keepAcrossSceneLoads(holder);
    return holder.addComponent<AutoPlayer>();
}

void AutoPlayer::Update() {
    const PlayController* play = PlayController::Current();
    if (!play || !play->FrameGame.get() || !play->Canon.get()) return;
    switch (play->GameStatus) {
        case Game_Status::START: AtStart(); break;
        case Game_Status::PLAYING:
        case Game_Status::WAIT: WhilePlaying(*play); break;
        default: Release(); break;
    }
}

void AutoPlayer::AtStart() {
    if (engine::Input::current().pointerHeld()) {
        Release();
        _waitedAtStart = 0.0f;
        return;
    }
    _waitedAtStart += engine::Time::deltaTime();
    if (_waitedAtStart < StartDelay) return;
    _waitedAtStart = 0.0f;
    HoldAt({0.0f, 0.0f});
}

bool AutoPlayer::ChooseTargetX(const PlayController& play, float& targetX) {
    const FrameGame& field = *play.FrameGame.get();
    const Canon& canon = *play.Canon.get();
    const float canonX = canon.transform().position().x;
    const auto* box = canon.BoxShape.get();
    const float halfWidth = box ? box->bounds().extents.x : 0.4f;
    const float canonTop = box ? box->bounds().max().y : canon.transform().position().y + 0.8f;

    std::vector<BallView> balls;
    for (const auto& ball : field.Balls) {
        BallView view;
        if (const Ball* live = ball.get(); live && ViewOf(*live, view)) balls.push_back(view);
    }
    std::sort(balls.begin(), balls.end(), [canonTop](const BallView& a, const BallView& b) {
        return DangerOf(a, canonTop) > DangerOf(b, canonTop);
    });
    if (DodgeX(balls, canonX, canonTop, halfWidth, field, targetX)) return true;
    if (!balls.empty()) {
        const BallView& aim = balls.front();
        targetX = ClampToField(aim.position.x + aim.velocity.x * kLeadSeconds, field, halfWidth);
        return true;
    }
    if (NearestCoinX(field, canonX, targetX)) return true;
    return false;
}

void AutoPlayer::WhilePlaying(const PlayController& play) {
    float x = play.Canon->transform().position().x;
    ChooseTargetX(play, x);
    HoldAt({x, play.Canon->transform().position().y + 1.0f});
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
