/*
 * Casts a ray along the beam each frame, moves the hit marker to where it stops and draws the
 * lines from the hand to the marker. The sweep turns the parent transform, so Update only has to
 * read the rotation that results. The trigger callback is a separate source of damage: it hits
 * balls that enter the beam's own collider, wherever the marker is.
 */
#include "game/weapons/LazeLine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/field/Ball.h"
#include "game/weapons/Canon.h"

namespace quenvale {

namespace {

constexpr float kSweepPause = 0.5f;
constexpr float kSweepAngle = 30.0f;
constexpr float kSweepOut = 0.5f;
constexpr float kSweepAcross = 1.0f;
constexpr float kSweepBack = 0.5f;
constexpr float kEntryHitShare = 0.5f;  // of the fire power, for a ball crossing into the beam

engine::Vec2 upOf(const engine::Transform& t) {
    // Up is (0, 1) turned counter-clockwise: 0 degrees gives (0, 1), 90 degrees gives (-1, 0).
    const float radians = t.rotation() * engine::kDegToRad;
    return {-std::sin(radians), std::cos(radians)};
}

}  // namespace

void LazeLine::TweenLaze(std::int32_t t) {
    engine::Transform* pivot = transform().parent();
    if (!pivot) return;
    const float side = static_cast<float>(t);
    using engine::tween::RotateMode;
    // Ends an earlier sweep where it stands, so a repeated call does not leave two sequences
    // turning one pivot.
    _sweep.kill(false);
    _sweep = engine::tween::sequence();
    // For t = 1 the pivot waits 0.5 s, turns to -30 in 0.5 s, to 30 in 1 s and back to 0 in 0.5 s:
    // a 2.5 s cycle whose end meets the next pause.
    _sweep.appendInterval(kSweepPause)
        .append(engine::tween::localRotate(*pivot, -kSweepAngle * side, kSweepOut, RotateMode::FastBeyond360))
        .append(engine::tween::localRotate(*pivot, kSweepAngle * side, kSweepAcross, RotateMode::FastBeyond360))
        .append(engine::tween::localRotate(*pivot, 0.0f, kSweepBack, RotateMode::FastBeyond360))
        .loops(-1)
        .target(pivot);
}

void LazeLine::Update() {
    engine::GameObject* marker = LaserHit.get();
    const engine::GameObject* hand = Hand.get();
    if (!marker || !hand) return;
    const engine::Vec2 origin = hand->transform().position();
    static const int kBallMask = engine::Layers::mask(PhysicsLayers::BALL);
    // The mask admits only the BALL layer, so objects on other layers do not shorten the beam.
    if (auto hit = engine::Physics2D::raycast(origin, upOf(transform()), kReach, kBallMask))
        marker->transform().setPosition(hit->point);
    else
        marker->transform().setLocalPosition({0.0f, kReach});
    // Read back from the marker because a miss places it in its parent's units, while the lines
    // need world points.
    const engine::Vec2 end = marker->transform().position();
    for (engine::LineRenderer* line : {BeamLine.get(), BeamGlow.get()}) {
        if (!line) continue;
        line->useWorldSpace = true;
        line->start = origin;
        line->end = end;
    }
}

void LazeLine::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    engine::GameObject& hit = other.gameObject();
    if (!hit.compareTag(ObjectTags::BALL)) return;
    auto* ball = hit.getComponent<Ball>();
    const quenvale::Canon* canon = Canon.get();
    if (!ball || !canon || !ball->OnFrameGame()) return;
    ball->Bleed(canon->FirePower * kEntryHitShare);
}

}  // namespace quenvale
