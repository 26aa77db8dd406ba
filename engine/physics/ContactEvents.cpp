/*
 * Turns the contact pairs into enter and stay events, then calls the matching hooks on both
 * objects' behaviours. collect() runs first and rebuilds the event list from the pairs, noting in
 * each pair what has been announced; deliver() then walks that list, A's side before B's. Because
 * hooks run only after collection, what they change cannot disturb the scan of the pairs. The
 * events hold references to the colliders, which are tested again before each hook.
 */
#include "engine/physics/ContactEvents.h"

#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace engine {
namespace {

bool simulated(const Ref<Collider2D>& collider) {
    // An empty reference counts as not simulated, so callers need no null test of their own.
    const Collider2D* c = collider.get();
    return c && c->simulated();
}

/// The receiver's view: the normal points from the other collider toward it.
Collision2D collisionFor(const ContactData& data, Collider2D& self, Collider2D& other, bool selfIsB) {
    Collision2D collision;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.ownCollider = &self;
    collision.point = data.point;
    // The stored normal points from A to B, which already suits B as receiver; A needs it
    // reversed.
    collision.normal = selfIsB ? data.normal : -data.normal;
    // Other minus own: with A moving at (3, 0) and B at rest, B is told (3, 0) and A (-3, 0).
    collision.relativeVelocity = selfIsB ? data.velocityA - data.velocityB : data.velocityB - data.velocityA;
    return collision;
}

/// A throwing hook is logged and delivery goes on, as one failing component must not stop the game.
template <class Fn>
void guarded(const Behaviour& behaviour, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("exception in ") + hook + " of '" + behaviour.gameObject().name() + "': " + e.what());
    } catch (...) {
        Log::error(std::string("unknown exception in ") + hook + " of '" + behaviour.gameObject().name() + "'");
    }
}

}  // namespace

void ContactEvents::collect(ContactPairs& pairs) {
    events_.clear();
    for (std::size_t i = 0; i < pairs.slotCount(); ++i) {
        ContactPair& pair = pairs.slot(i);
        if (!pair.a) continue;
        if (!pair.inContact()) {
            pairs.remove(i);
            continue;
        }
        // One trigger is enough to make the whole pair a trigger pair.
        const bool trigger = pair.a->isTrigger() || pair.b->isTrigger();
        // A pair already announced as its present kind gives a stay event if a trigger and nothing
        // if solid. One whose kind has changed since falls through and enters anew, for example as
        // TriggerEnter after a CollisionEnter.
        if (pair.entered && pair.enteredAsTrigger == trigger) {
            if (trigger) events_.push_back({ContactEventKind::TriggerStay, pair.a, pair.b, {}});
            continue;
        }
        pair.entered = true;
        pair.enteredAsTrigger = trigger;
        const ContactEventKind kind = trigger ? ContactEventKind::TriggerEnter : ContactEventKind::CollisionEnter;
        events_.push_back({kind, pair.a, pair.b, pair.contact});
    }
}

void ContactEvents::deliver() {
    // The list is walked in place, so collect(), which clears it, must not run from within a hook.
    for (const ContactEvent& event : events_) {
        deliverTo(event, event.a, event.b, false);
        deliverTo(event, event.b, event.a, true);
    }
}

void ContactEvents::deliverTo(const ContactEvent& event, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                              bool selfIsB) {
    // Indexed, and checked again before every hook: a hook may add components, or disable,
    // deactivate or destroy either side.
    for (std::size_t i = 0; self; ++i) {
        // Fetched anew on each pass, since the previous hook may have changed the list.
        const auto& components = self->gameObject().components();
        if (i >= components.size()) return;
        Behaviour* behaviour = components[i]->asBehaviour();
        if (!behaviour) continue;
        // Ends this side's delivery at once, so a hook that disables either collider keeps the
        // remaining behaviours from hearing of the contact.
        if (!simulated(self) || !simulated(other)) return;
        callHook(*behaviour, event, *self, *other, selfIsB);
    }
}

void ContactEvents::callHook(Behaviour& behaviour, const ContactEvent& event, Collider2D& self, Collider2D& other,
                             bool selfIsB) {
    switch (event.kind) {
        case ContactEventKind::CollisionEnter: {
            // Built separately for each behaviour, so the other side's rigidbody is looked up as
            // it stands now, while point, normal and velocities date from collection.
            const Collision2D collision = collisionFor(event.contact, self, other, selfIsB);
            guarded(behaviour, "OnCollisionEnter2D", [&] { behaviour.OnCollisionEnter2D(collision); });
            break;
        }
        case ContactEventKind::TriggerEnter:
            guarded(behaviour, "OnTriggerEnter2D", [&] { behaviour.OnTriggerEnter2D(other); });
            break;
        case ContactEventKind::TriggerStay:
            guarded(behaviour, "OnTriggerStay2D", [&] { behaviour.OnTriggerStay2D(other); });
            break;
    }
}

}  // namespace engine
