/*
 * Translates Box2D's begin and end callbacks into a count of touching contacts per collider pair.
 * The first solid contact also stores where and how fast the two met, turned into the pair's own
 * a-to-b order.
 */
#include "engine/physics/ContactListener.h"

#include <utility>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

/// Box2D's view of the contact, in its fixture order (normal from fixture A to fixture B).
ContactData describe(b2Contact& contact) {
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    const int count = contact.GetManifold()->pointCount;
    Vec2 point;
    for (int i = 0; i < count; ++i) point += toVec2(world.points[i]);
    // Two points (0,0) and (2,0) give (1,0); with no points the sum stays as it is instead of
    // being divided by zero.
    if (count > 0) point = point / static_cast<float>(count);
    return {point, toVec2(world.normal), toVec2(contact.GetFixtureA()->GetBody()->GetLinearVelocity()),
            toVec2(contact.GetFixtureB()->GetBody()->GetLinearVelocity())};
}

}  // namespace

void ContactListener::BeginContact(b2Contact* contact) {
    Collider2D& x = Collider2D::of(*contact->GetFixtureA());
    Collider2D& y = Collider2D::of(*contact->GetFixtureB());
    ContactPair& pair = pairs_.obtain(x, y);
    // The count goes up before any return, so sensor contacts are counted too. Later contacts of
    // the same pair keep the data of the first.
    if (pair.touching++ > 0 || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    ContactData data = describe(*contact);
    if (ContactPairs::reversed(pair, x)) {
        data.normal = -data.normal;
        std::swap(data.velocityA, data.velocityB);
    }
    pair.contact = data;
}

void ContactListener::EndContact(b2Contact* contact) {
    ContactPair* pair = pairs_.find(Collider2D::of(*contact->GetFixtureA()), Collider2D::of(*contact->GetFixtureB()));
    // The pair may already be gone, as removeAllOf drops it whatever its count. At zero it stays
    // in the table for ContactEvents::collect to retire.
    if (pair && pair->touching > 0) --pair->touching;
}

}  // namespace engine
