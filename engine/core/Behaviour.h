#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;

/// A scripted component: frame hooks, contact hooks, application hooks and routines.
class Behaviour : public Component {
public:
    Behaviour* asBehaviour() final { return this; }

    /// Before the first Update (and first FixedUpdate) after the behaviour first becomes active.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Runs the routine's first step now; later steps once per frame. A behaviour that is not
    /// active and enabled cannot start routines: the call logs a warning and returns 0.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    bool started() const { return started_; }

private:
    friend class Engine;
    bool started_ = false;
    std::size_t slot_ = 0;  // index in the engine's behaviour list
};

}  // namespace engine
