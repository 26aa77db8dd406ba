#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Shared liveness token: outlives the object so weak handles can ask whether it is gone.
struct Life {
    bool alive = true;
};

/// Base of everything the engine can destroy and refer to weakly: game objects and components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// False once the object has been destroyed (after the deferred destroy ran).
    bool alive() const { return life_->alive; }
    const std::shared_ptr<Life>& life() const { return life_; }
    std::uint64_t instanceId() const { return id_; }

protected:
    explicit Object(std::string name);
    /// Called by the engine when the object is really destroyed.
    void markDead() { life_->alive = false; }

private:
    std::string name_;
    std::shared_ptr<Life> life_;
    std::uint64_t id_;
};

/// A weak handle: tests false, and yields null, once the object it names is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->life() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Same object (alive or not); a handle is never equal to a different object.
    bool sameAs(const Object* other) const { return ptr_ == other && ptr_ != nullptr; }
    void reset() { ptr_ = nullptr; life_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
