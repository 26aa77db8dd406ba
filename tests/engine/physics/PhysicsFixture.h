#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/engine/EngineTest.h"

namespace physics_testing {

using engine::GameObject;
using engine::Vec2;

/// What one object's behaviours were told.
struct ContactLog {
    int collisions = 0;
    int enters = 0;
    int stays = 0;
    std::optional<engine::Collision2D> lastCollision;  // pointers valid only while both sides live

    int total() const { return collisions + enters + stays; }
};

/// Counts the contact hooks into a log the test owns (it outlives the object); `onBegin`
/// runs on every collision or trigger enter.
class ContactRecorder : public engine::Behaviour {
public:
    ContactLog* log = nullptr;
    std::function<void(ContactRecorder&, engine::Collider2D& other)> onBegin;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        ++log->collisions;
        log->lastCollision = collision;
        if (onBegin) onBegin(*this, *collision.collider);
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        ++log->enters;
        if (onBegin) onBegin(*this, other);
    }
    void OnTriggerStay2D(engine::Collider2D&) override { ++log->stays; }
};

/// Counts the errors logged while it lives.
class ErrorCount {
public:
    ErrorCount() { engine::Log::setSink(&count, this); }
    ~ErrorCount() { engine::Log::setSink(nullptr, nullptr); }
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;
    int errors = 0;

private:
    static void count(engine::LogLevel level, std::string_view, void* self) {
        if (level == engine::LogLevel::Error) ++static_cast<ErrorCount*>(self)->errors;
    }
};

enum class Kind { Dynamic, Kinematic, Static };

inline const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Dynamic: return "dynamic";
        case Kind::Kinematic: return "kinematic";
        case Kind::Static: return "static";
    }
    return "?";
}

/// One side of a contact: the kind of body and whether its collider is a trigger.
struct Side {
    Kind kind;
    bool trigger;
};

inline constexpr Side kDynamic{Kind::Dynamic, false};
inline constexpr Side kDynamicTrigger{Kind::Dynamic, true};
inline constexpr Side kKinematic{Kind::Kinematic, false};
inline constexpr Side kKinematicTrigger{Kind::Kinematic, true};
inline constexpr Side kStatic{Kind::Static, false};
inline constexpr Side kStaticTrigger{Kind::Static, true};

class PhysicsTest : public testing_support::EngineTest {
protected:
    engine::PhysicsWorld& physics() { return world->service<engine::PhysicsWorld>(); }

    /// Runs frames until `count` more physics steps (and their callbacks) have happened.
    void physicsSteps(int count) {
        const std::int64_t target = physics().stepCount() + count;
        while (physics().stepCount() < target) step();
    }

    /// An object with a unit box collider (and a Rigidbody2D unless static), logging its contacts.
    GameObject& spawn(const std::string& name, Side side, Vec2 at, Vec2 size = {1.0f, 1.0f}) {
        GameObject& object = GameObject::create(name);
        object.transform().setPosition(at);
        if (side.kind != Kind::Static) {
            auto& body = object.addComponent<engine::Rigidbody2D>();
            body.setKinematic(side.kind == Kind::Kinematic);
        }
        auto& box = object.addComponent<engine::BoxCollider2D>();
        box.setSize(size);
        box.setTrigger(side.trigger);
        object.addComponent<ContactRecorder>().log = &logs[name];
        return object;
    }

    /// A new engine without gravity, so overlapping bodies stay put.
    void fresh() {
        restart();
        logs.clear();
        physics().setGravity({0.0f, 0.0f});
    }

    ContactRecorder& recorder(GameObject& object) { return *object.getComponent<ContactRecorder>(); }

    void clearLogs() {
        for (auto& [name, log] : logs) log = ContactLog{};
    }

    std::map<std::string, ContactLog> logs;
};

}  // namespace physics_testing
