#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Placement of a game object in the hierarchy. Rotation is in degrees about the screen normal
/// (counter-clockwise positive); world values are derived from the parents lazily.
class Transform : public Component {
public:
    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);

    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    /// World scale, ignoring any shear a rotated parent with uneven scale would add.
    Vec2 lossyScale() const;

    const Affine& localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }

    Transform* parent() const { return parent_; }
    /// Re-parents; with keepWorld the world placement stays, otherwise the local values do.
    /// A null parent makes the object a root of its scene. Parenting under itself or a
    /// descendant is refused and returns false.
    bool setParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    /// Finds a descendant by a slash-separated path of names ("Panel/Button").
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(INT32_MAX); }

private:
    friend class GameObject;
    friend class Engine;
    void markDirty();
    void detach();
    void attach(Transform* newParent);
    /// The list this transform sits in: its parent's children or its scene's roots.
    std::vector<Transform*>& siblings() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    mutable Affine world_{};
    mutable bool dirty_ = true;
};

}  // namespace engine
