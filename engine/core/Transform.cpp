/*
 * Maintains the transform tree and derives world placement from local values on demand. Setters
 * change a local value and mark the subtree dirty, and localToWorld rebuilds the cached matrix
 * when next asked. Parent links, child lists and scene roots have to change together, so setParent
 * takes the object out of its old list before attach puts it in the new one and carries its scene
 * down to the descendants. Sibling order is simply the order of that list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::markDirty() {
    if (dirty_) return;  // a dirty transform's descendants are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec2 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markDirty();
}

void Transform::setLocalScale(Vec2 s) {
    localScale_ = s;
    markDirty();
}

const Affine& Transform::localToWorld() const {
    if (dirty_) {
        const Affine local = Affine::trs(localPosition_, localRotation_, localScale_);
        // The parent's matrix is brought up to date first, so a clean transform has only clean
        // ancestors. The early return in markDirty relies on this.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec2 Transform::position() const {
    const Affine& m = localToWorld();
    return {m.tx, m.ty};
}

void Transform::setPosition(Vec2 world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

// Angles are summed without wrapping: 350 under a parent at 20 reads as 370.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::setRotation(float worldDegrees) {
    setLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const {
    return parent_ ? Vec2::scale(parent_->lossyScale(), localScale_) : localScale_;
}

std::vector<Transform*>& Transform::siblings() const {
    if (parent_) return parent_->children_;
    return gameObject().scene()->roots_;
}

void Transform::detach() {
    // siblings() picks the list from the current parent or scene, so this has to run before attach
    // changes either.
    auto& list = siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Transform::attach(Transform* newParent) {
    parent_ = newParent;
    if (newParent) {
        gameObject().scene_ = newParent->gameObject().scene_;
        newParent->children_.push_back(this);
    } else {
        // Without a parent the object stays in the scene it already belongs to.
        gameObject().scene()->roots_.push_back(this);
    }
    // Children follow the object into its new scene.
    std::vector<Transform*> stack(children_.begin(), children_.end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = gameObject().scene_;
        stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
}

bool Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return true;
    // A cycle would make the recursive walks up and down the tree endless.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return false;
    // Read before detaching, since these values depend on the old parent.
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();

    detach();
    attach(newParent);

    if (keepWorld) {
        // World rotation 90 under a parent at 30 becomes local 60.
        localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
        const Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // A world scale of 6 under a parent scale of 2 becomes 3; under 0 it stays 6, which avoids
        // dividing by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
    }
    dirty_ = false;  // force the descendants dirty as well
    markDirty();
    gameObject().refreshActiveInHierarchy();
    return true;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes one name per round: "Panel/Button" first matches "Panel" among the children, then "Button"
// below it. The first child with a matching name wins and later namesakes are not tried. An empty
// path gives this transform itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Counts a transform as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::siblingIndex() const {
    const auto& list = siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index applies to the list without this transform: among four siblings three remain, so 9
    // clamps to 3 and puts it last.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

}  // namespace engine
