#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ObjectTable.h"

namespace engine {

/// Base of everything the engine can destroy and refer to weakly: game objects and components.
/// Each object takes a slot in the running engine's object table for its lifetime; an object
/// made while no engine runs has none, and weak handles to it test false.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// False once the object has been destroyed (after the deferred destroy ran).
    bool alive() const { return tableSlot_ == ObjectTable::kNoSlot || ObjectTable::resolves(tableSlot_, id_); }
    /// Unique in the process; also the generation of the object's table slot.
    std::uint64_t instanceId() const { return id_; }

protected:
    explicit Object(std::string name);

private:
    template <class>
    friend class Ref;

    std::string name_;
    std::uint64_t id_;
    std::uint32_t tableSlot_ = ObjectTable::kNoSlot;
};

/// A weak handle: tests false, and yields null, once the object it names is destroyed. It holds
/// the object's table slot and generation, so copies cost nothing and nothing is allocated.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : ptr_(object), slot_(object ? object->tableSlot_ : ObjectTable::kNoSlot), generation_(object ? object->id_ : 0) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && ObjectTable::resolves(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Same object (alive or not); a handle is never equal to a different object.
    bool sameAs(const Object* other) const { return ptr_ == other && ptr_ != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = ObjectTable::kNoSlot;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
