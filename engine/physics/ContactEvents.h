#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/ContactPairs.h"

namespace engine {

class Behaviour;
class Collider2D;

enum class ContactEventKind { CollisionEnter, TriggerEnter, TriggerStay };

struct ContactEvent {
    ContactEventKind kind;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    ContactData contact;
};

/// One step's contact events: collected from the pair table, then delivered to the behaviours
/// of both objects. A pair begins once; a trigger pair then stays on every later step until
/// it parts. A pair whose kind changed (a trigger turned solid, or back) begins again.
class ContactEvents {
public:
    /// Turns the pair table into events, retiring the pairs that parted.
    void collect(ContactPairs& pairs);
    /// Calls the hooks of every behaviour on each side's object, enabled or not. An event reaches
    /// a side only while both colliders are still simulated, so a hook that disables a collider
    /// or deactivates an object stops the rest of the batch for it.
    void deliver();
    const std::vector<ContactEvent>& events() const { return events_; }

private:
    static void deliverTo(const ContactEvent& event, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                          bool selfIsB);
    static void callHook(Behaviour& behaviour, const ContactEvent& event, Collider2D& self, Collider2D& other,
                         bool selfIsB);

    std::vector<ContactEvent> events_;  // kept between steps for its capacity
};

}  // namespace engine
