/*
 * Starts two mirrored beam sweeps once, then moves both hand sprites onto the cannon's arm bones
 * every frame so that they follow the skeleton's pose.
 */
#include "game/weapons/LazeBullet.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/weapons/Canon.h"
#include "game/weapons/LazeLine.h"

namespace quenvale {

namespace {

void placeAtSlot(engine::SpriteRenderer* hand, const engine::SkeletonAnimation& body, engine::Slot* slot) {
    // A missing sprite or slot leaves that hand where it was; the other one still follows.
    if (!hand || !slot) return;
    hand->transform().setPosition(body.boneWorldPosition(slot->bone()));
}

}  // namespace

void LazeBullet::Start() {
    // The sign mirrors the sweep: -1 turns the left pivot to +30 degrees first, 1 turns the right
    // one to -30.
    if (auto* left = LeftLaze.get()) left->TweenLaze(-1);
    if (auto* right = RightLaze.get()) right->TweenLaze(1);
    FollowArms();
}

void LazeBullet::Update() { FollowArms(); }

void LazeBullet::FollowArms() {
    const quenvale::Canon* canon = Canon.get();
    const engine::SkeletonAnimation* body = canon ? canon->Skeleton.get() : nullptr;
    if (!body) return;
    placeAtSlot(HandLeft.get(), *body, canon->LeftArm);
    placeAtSlot(HandRight.get(), *body, canon->RightArm);
}

}  // namespace quenvale
