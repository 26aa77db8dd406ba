#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A node of the scene: a name, a tag, a layer, an active flag, a transform and components.
/// Created through GameObject::create or a template; owned by the engine; destroyed with
/// engine::destroy, which takes effect at the end of the frame.
class GameObject final : public Object {
public:
    /// Creates an object in the active scene (or under `parent`).
    static GameObject& create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    /// Active only if it and all its parents are.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    /// True from the destroy call until the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attachComponent(std::move(owned));
        return component;
    }

    template <class T>
    T* getComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& c : components_)
                if (auto* found = dynamic_cast<T*>(c.get())) return found;
            return nullptr;
        }
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }

    /// Searches this object, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (const Transform* c : transform_.children())
            if (T* found = c->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    /// Searches this object, then its parents.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().getComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend void destroy(Object&);

    explicit GameObject(std::string name);

    void attachComponent(std::unique_ptr<Component> component);
    /// Recomputes activeInHierarchy for this subtree and delivers the enable or disable hooks.
    void refreshActiveInHierarchy();

    template <class T>
    void collect(std::vector<T*>& out) const {
        if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    }

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        collect<T>(out);
        for (const Transform* c : transform_.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // inside a template or scene build: hooks wait until it ends
    bool destroyPending_ = false;
    std::size_t slot_ = 0;       // index in the engine's object table
};

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

/// Destroys a game object (with its children) or a component at the end of the frame.
void destroy(Object& object);
inline void destroy(Object* object) {
    if (object) destroy(*object);
}

}  // namespace engine
