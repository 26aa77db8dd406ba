#pragma once
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

/// Something attached to a game object. The owner is set before the first lifecycle hook;
/// constructors must not reach for it.
class Component : public Object {
public:
    Component() : Object({}) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    /// A disabled component keeps its state but receives no frame hooks.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// True when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True from the destroy call on (the object itself goes at the end of the frame).
    bool destroyQueued() const { return destroyQueued_; }

    template <class T>
    T* getComponent() const;

    /// This component as a behaviour, or null: cheaper than a cast where every contact asks.
    virtual Behaviour* asBehaviour() { return nullptr; }

    // Lifecycle hooks, called by the engine. Awake once, when the object is first active;
    // OnEnable/OnDisable whenever the component starts or stops being active and enabled;
    // OnDestroy once, when it is destroyed after having woken.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool destroyQueued_ = false;
};

}  // namespace engine
