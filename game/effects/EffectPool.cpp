/*
 * Recycles effect clones by moving them between use, a queue of given-back clones and free stacks
 * kept per template. Take reuses a parked clone after restoring its first state, or instantiates
 * one and records that state. Release only queues; Flush ends the tweens, parks the clone under an
 * inactive object and makes it available to Take again. The handles in the queue and stacks can
 * outlive their objects, so each is checked before use.
 */
#include "game/effects/EffectPool.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"

namespace quenvale {

namespace {

void rememberTree(engine::Transform& t, auto& placements) {
    placements.push_back({&t, t.localPosition(), t.localRotation(), t.localScale(), t.gameObject().activeSelf()});
    for (engine::Transform* child : t.children()) rememberTree(*child, placements);
}

/// What the tweens of an effect aim at: its objects, their transforms and their sprites.
void collectTweenTargets(const engine::Transform& t, std::vector<const engine::Object*>& out) {
    // Tweens are aimed at different objects of one effect: fadeSprite names the sprite, a burst's
    // delayedCall names the game object. Collecting only one kind would leave the others running.
    out.push_back(&t.gameObject());
    out.push_back(&t);
    for (const auto& c : t.gameObject().components())
        if (dynamic_cast<const engine::SpriteRenderer*>(c.get())) out.push_back(c.get());
    for (const engine::Transform* child : t.children()) collectTweenTargets(*child, out);
}

}  // namespace

// Both are kept as references, so the pool and the template must outlive the clone's use of them.
PooledEffect::PooledEffect(EffectPool& owner, const engine::Template& made) : pool(owner), source(made) {}

void PooledEffect::Remember() {
    placements_.clear();
    rememberTree(transform(), placements_);
    tints_.clear();
    for (engine::SpriteRenderer* sprite : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
        tints_.push_back({sprite, sprite->color});
}

// The remembered pointers are raw, so an effect may hide parts of its own tree but must not
// destroy them.
void PooledEffect::Restore() const {
    for (const Placement& p : placements_) {
        p.transform->setLocalPosition(p.position);
        p.transform->setLocalRotation(p.rotation);
        p.transform->setLocalScale(p.scale);
        // The root is left to Take, which activates it last; a child hidden during the previous
        // use gets its flag back here.
        if (p.transform != &transform()) p.transform->gameObject().setActive(p.active);
    }
    for (const Tint& t : tints_) t.sprite->color = t.color;
}

engine::GameObject* EffectPool::PopLive(const engine::Template& effect) {
    auto found = free_.find(&effect);
    if (found == free_.end()) return nullptr;
    auto& stack = found->second;
    // Dead handles are dropped on the way: two dead ones above a live one take three pops.
    while (!stack.empty()) {
        engine::GameObject* clone = stack.back().get();
        stack.pop_back();
        // Parked clones go with their scene; one marked for destruction counts as gone.
        if (clone && !clone->destroyPending()) return clone;
    }
    return nullptr;
}

engine::GameObject& EffectPool::Take(const engine::Template& effect, engine::Transform& parent) {
    if (engine::GameObject* clone = PopLive(effect)) {
        const PooledEffect& member = *clone->getComponent<PooledEffect>();
        clone->transform().setParent(&parent, false);
        // After the reparenting, so the remembered local placement has the last word, and before
        // activation, so the clone does not wake with the previous use's state.
        member.Restore();
        clone->setActive(true);
        return *clone;
    }
    engine::GameObject& made = effect.instantiate(&parent);
    made.setActive(true);
    // Recorded before the caller gets the clone, so scales and colours it sets do not become the
    // state restored later.
    made.addComponent<PooledEffect>(*this, effect).Remember();
    return made;
}

void EffectPool::Release(engine::GameObject& clone) {
    auto* member = clone.getComponent<PooledEffect>();
    if (!member) {
        engine::destroy(clone);
        return;
    }
    member->pool.released_.emplace_back(&clone);
}

void EffectPool::Flush(engine::Transform& owner) {
    if (released_.empty()) return;
    if (!parking_) {
        parking_ = &engine::GameObject::create("EffectPool", owner.parent());
        parking_->setActive(false);
    }
    engine::Transform& parking = parking_->transform();
    for (const auto& handle : released_) {
        engine::GameObject* clone = handle.get();
        // A clone released twice, or already parked along with its parent, is under parking by
        // now. Parking it again would put it on a free stack twice, and two Takes could then share
        // it.
        if (!clone || clone->destroyPending() || clone->transform().parent() == &parking) continue;
        // Parts taken under the clone go back with it, to their own stacks.
        for (int i = clone->transform().childCount(); i-- > 0;) {
            engine::GameObject& child = clone->transform().child(i)->gameObject();
            // Park moves the child out of this list, so the loop counts down and the indexes still
            // to visit stay valid.
            if (child.getComponent<PooledEffect>()) Park(child, parking);
        }
        Park(*clone, parking);
    }
    released_.clear();
}

void EffectPool::Park(engine::GameObject& clone, engine::Transform& parking) {
    const PooledEffect& member = *clone.getComponent<PooledEffect>();
    // Its tweens end now, not on some later frame when the clone is in use again.
    tweenTargets_.clear();
    collectTweenTargets(clone.transform(), tweenTargets_);
    // std::less orders pointers to unrelated objects consistently, which a plain < does not
    // guarantee.
    std::sort(tweenTargets_.begin(), tweenTargets_.end(), std::less<const engine::Object*>());
    engine::killTweensOfAny(tweenTargets_);
    clone.setActive(false);
    clone.transform().setParent(&parking, false);
    free_[&member.source].emplace_back(&clone);
}

}  // namespace quenvale
