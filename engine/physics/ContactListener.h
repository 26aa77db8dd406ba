#pragma once
#include <box2d/box2d.h>

#include "engine/physics/ContactPairs.h"

namespace engine {

/// Counts Box2D's touching contacts into the pair table. It runs inside Box2D's step (and
/// inside fixture and body removal), so it only records: nothing here touches the world.
class ContactListener : public b2ContactListener {
public:
    explicit ContactListener(ContactPairs& pairs) : pairs_(pairs) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    ContactPairs& pairs_;
};

}  // namespace engine
