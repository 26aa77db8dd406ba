#include "game/play/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BombBoss.h"
#include "game/boss/Boss.h"
#include "game/boss/BossHit.h"
#include "game/field/Ball.h"
#include "game/field/Coin.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/weapons/Canon.h"

namespace quenvale {

// Where the finger goes during a run: under the most dangerous ball or under the boss, away from
// balls and bombs about to land on the cannon, over coins while the field is quiet.

namespace {

// How far ahead the player looks for balls coming down on the cannon, and how finely.
constexpr float kLookAheadSeconds = 0.7f;
// Bombs are dropped from straight above where the player stands to hit the boss: seen sooner.
constexpr float kBombLookAheadSeconds = 1.0f;
constexpr float kLookAheadStep = 0.035f;
// Room kept between a ball and the cannon's box.
constexpr float kSafetyMargin = 0.12f;
// How far ahead the finger leads a moving ball, in seconds.
constexpr float kLeadSeconds = 0.25f;
// Finger positions tried across the field.
constexpr int kCandidates = 49;
// While a boss fights, a ball whose bottom comes this close above the cannon is shot first; the
// boss is the target otherwise (bullets meet the balls in their way all the same).
constexpr float kThreatHeight = 2.5f;

/// Anything that ends the run on touching the cannon: a ball or a boss's bomb.
struct BallView {
    engine::Vec2 position;
    engine::Vec2 velocity;
    float radius = 0.0f;
    float gravity = 0.0f;  // downward acceleration, world units per second squared
    float lookAhead = kLookAheadSeconds;
};

struct CanonView {
    float x = 0.0f;
    float halfWidth = 0.4f;
    float top = 0.0f;
};

bool ViewOf(const Ball& ball, BallView& view) {
    const auto* shape = ball.CircleShape.get();
    if (!ball.gameObject().activeInHierarchy() || !shape || !shape->enabled() || !ball.OnFrameGame()) return false;
    view.position = ball.transform().position();
    view.radius = shape->bounds().extents.x;
    if (const auto* body = ball.Body.get()) {
        view.velocity = body->velocity();
        view.gravity = -engine::Physics2D::gravity().y * body->gravityScale();
    }
    return true;
}

/// A bomb is seen as the disc around its collider.
bool ViewOf(const BombBoss& bomb, BallView& view) {
    const engine::GameObject& object = bomb.gameObject();
    if (!object.activeInHierarchy()) return false;
    const auto* shape = object.getComponentInChildren<engine::Collider2D>();
    if (!shape || !shape->enabled()) return false;
    const engine::Bounds2D box = shape->bounds();
    view.position = box.center;
    view.radius = std::max(box.extents.x, box.extents.y);
    view.lookAhead = kBombLookAheadSeconds;
    if (const auto* body = object.getComponent<engine::Rigidbody2D>()) {
        view.velocity = body->velocity();
        view.gravity = -engine::Physics2D::gravity().y * body->gravityScale();
    }
    return true;
}

float ClampToField(float x, const FrameGame& field, float halfWidth) {
    const float limit = std::max(field.HorzExtent - halfWidth, 0.0f);
    return std::clamp(x, -limit, limit);
}

/// The earliest time within the look-ahead at which `ball` would touch a cannon standing at
/// `x`, or a negative number when it would not. Balls fly freely and rebound off the walls.
float TimeOfContact(const BallView& ball, float x, const CanonView& canon, float fieldHalfWidth) {
    engine::Vec2 p = ball.position;
    engine::Vec2 v = ball.velocity;
    for (float t = 0.0f; t <= ball.lookAhead; t += kLookAheadStep) {
        const float dx = std::max(std::fabs(p.x - x) - canon.halfWidth, 0.0f);
        const float dy = std::max(p.y - canon.top, 0.0f);
        if (dx * dx + dy * dy < (ball.radius + kSafetyMargin) * (ball.radius + kSafetyMargin)) return t;
        p += v * kLookAheadStep;
        v.y -= ball.gravity * kLookAheadStep;
        if (p.x - ball.radius < -fieldHalfWidth || p.x + ball.radius > fieldHalfWidth) v.x = -v.x;
    }
    return -1.0f;
}

/// Lower balls land sooner; big ones are the hardest to get away from.
float DangerOf(const BallView& ball, float canonTop) {
    const float height = ball.position.y - ball.radius - canonTop;
    return -height + ball.radius + (ball.velocity.y < 0.0f ? 0.5f : 0.0f);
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

/// A ball low enough to stand in the cannon's way: the cannon cannot slide through it.
bool Blocks(const BallView& ball, const CanonView& canon, float& from, float& to) {
    if (ball.position.y - ball.radius > canon.top + kSafetyMargin) return false;
    const float reach = ball.radius + canon.halfWidth + kSafetyMargin;
    from = ball.position.x - reach;
    to = ball.position.x + reach;
    return true;
}

bool PathClear(const std::vector<BallView>& balls, const CanonView& canon, float x) {
    const float lo = std::min(canon.x, x);
    const float hi = std::max(canon.x, x);
    for (const BallView& ball : balls) {
        float from = 0.0f;
        float to = 0.0f;
        if (!Blocks(ball, canon, from, to)) continue;
        const bool alreadyInside = canon.x > from && canon.x < to;
        if (!alreadyInside && hi > from && lo < to) return false;
    }
    return true;
}

/// The safest finger position near `wanted`: every candidate is scored by how soon a ball would
/// land on the cannon there, then by its distance from where the player wants to be.
float SafestX(const std::vector<BallView>& balls, const CanonView& canon, const FrameGame& field, float wanted) {
    const float limit = std::max(field.HorzExtent - canon.halfWidth, 0.0f);
    float bestX = canon.x;
    float bestCost = std::numeric_limits<float>::max();
    for (int i = 0; i < kCandidates; ++i) {
        const float x = -limit + 2.0f * limit * static_cast<float>(i) / static_cast<float>(kCandidates - 1);
        if (!PathClear(balls, canon, x)) continue;
        float cost = std::fabs(x - wanted) + 0.3f * std::fabs(x - canon.x);
        for (const BallView& ball : balls) {
            const float t = TimeOfContact(ball, x, canon, field.HorzExtent);
            if (t >= 0.0f) cost += 100.0f * (ball.lookAhead + 0.1f - t);
        }
        if (cost < bestCost) {
            bestCost = cost;
            bestX = x;
        }
    }
    return bestX;
}

/// A boss that still takes damage: on the field, alive and not dying.
const Boss* FightingBoss(const FrameGame& field) {
    const Boss* boss = field.Boss.get();
    if (!boss || !boss->gameObject().activeInHierarchy() || boss->IsDying() || !(boss->Hearth > 0.0f)) return nullptr;
    return boss;
}

/// Where bullets fired now meet the boss's hit area: under its centre, led by its motion over the
/// time the bullets take to climb to it.
float BossAimX(const Boss& boss, const CanonView& canon, float bulletSpeed) {
    const BossHit* hit = boss.BossHit.get();
    const engine::CircleCollider2D* area = hit ? hit->CircleShape.get() : nullptr;
    const engine::Vec2 centre = area ? area->bounds().center : boss.transform().position();
    const engine::Rigidbody2D* body = boss.Body.get();
    const float vx = body ? body->velocity().x : 0.0f;
    const float climb = std::max(centre.y - canon.top, 0.0f) / std::max(bulletSpeed, 1.0f);
    return centre.x + vx * climb;
}

/// The ball to shoot first: the most dangerous one.
const BallView* MostDangerous(const std::vector<BallView>& balls, float canonTop) {
    const auto aim = std::max_element(balls.begin(), balls.end(), [&](const BallView& a, const BallView& b) {
        return DangerOf(a, canonTop) < DangerOf(b, canonTop);
    });
    return aim == balls.end() ? nullptr : &*aim;
}

bool Threatens(const BallView& ball, float canonTop) { return ball.position.y - ball.radius - canonTop < kThreatHeight; }

}  // namespace

bool AutoPlayer::ChooseTargetX(const PlayController& play, float& targetX) {
    const FrameGame& field = *play.FrameGame.get();
    const Canon& canon = *play.Canon.get();
    CanonView cannon;
    cannon.x = canon.transform().position().x;
    if (const auto* box = canon.BoxShape.get()) {
        cannon.halfWidth = box->bounds().extents.x;
        cannon.top = box->bounds().max().y;
    } else {
        cannon.top = canon.transform().position().y + 0.8f;
    }

    std::vector<BallView> balls;
    for (const auto& ball : field.Balls) {
        BallView view;
        if (const Ball* live = ball.get(); live && ViewOf(*live, view)) balls.push_back(view);
    }
    std::vector<BallView> hazards = balls;
    for (const auto& bomb : field.BombBosss) {
        BallView view;
        if (const BombBoss* live = bomb.get(); live && ViewOf(*live, view)) hazards.push_back(view);
    }

    float wanted = cannon.x;
    const BallView* ball = MostDangerous(balls, cannon.top);
    if (const Boss* boss = FightingBoss(field); boss && !(ball && Threatens(*ball, cannon.top))) {
        wanted = BossAimX(*boss, cannon, canon.BulletVelocity.y);
    } else if (ball) {
        wanted = ball->position.x + ball->velocity.x * kLeadSeconds;
    } else if (!NearestCoinX(field, cannon.x, wanted) && hazards.empty()) {
        return false;
    }
    targetX = SafestX(hazards, cannon, field, ClampToField(wanted, field, cannon.halfWidth));
    return true;
}

}  // namespace quenvale
