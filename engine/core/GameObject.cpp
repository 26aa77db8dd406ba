/*
 * Works out whether a game object is active from its own flag and its parent's cached result. A
 * change is reported to the engine first and then carried down to the children. Creation,
 * component registration and destruction are passed on to the current Engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) { transform_.owner_ = this; }

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) {
    return Engine::current().createObject(std::move(name), parent);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool should = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend on this object through this flag alone, so an unchanged value ends the walk:
    // toggling activeSelf_ under an inactive parent reaches neither engine call.
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    Engine& engine = Engine::current();
    if (should) engine.activate(*this);
    else engine.deactivate(*this);
    // Hooks may re-parent or destroy children; walk a snapshot and skip what moved away.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        if (child->parent() == &transform_) child->gameObject().refreshActiveInHierarchy();
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // The reference stays valid after the move, because the vector takes over the pointer and the
    // component itself stays put.
    Component& ref = *component;
    components_.push_back(std::move(component));
    Engine& engine = Engine::current();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&ref)) engine.registerBehaviour(*behaviour);
    if (!constructing_ && activeInHierarchy_) engine.enableComponent(ref);
}

void destroy(Object& object) {
    if (!object.alive()) return;
    Engine::current().destroyLater(object);
}

}  // namespace engine
