#pragma once
#include <box2d/box2d.h>

namespace engine {

class Collider2D;

/// True when one of the two is a collider without a Rigidbody2D on its object, under an object
/// whose Rigidbody2D holds the other. The collider follows that body on a static body of its
/// own, but the game sees both as one body, which never touches itself.
bool partsOfOneBody(Collider2D& a, Collider2D& b);

/// The world's layer matrix lets the two meet.
bool layersCollide(const Collider2D& a, const Collider2D& b);

/// Box2D's own filtering, and no contact between parts of one body.
class ContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

}  // namespace engine
