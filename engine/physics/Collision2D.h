#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What a behaviour learns when one of its object's solid colliders starts touching another.
/// The pointers are valid for the duration of the callback.
struct Collision2D {
    Collider2D* collider = nullptr;     // the other side's collider
    GameObject* gameObject = nullptr;   // the other side's object
    Rigidbody2D* rigidbody = nullptr;   // the other side's body; null for a collider without one
    Collider2D* ownCollider = nullptr;  // the receiving object's collider in this contact
    Vec2 point;                         // world point of contact (mean of the touching points)
    Vec2 normal;                        // unit, pointing from the other collider toward the receiving one
    Vec2 relativeVelocity;              // other body's velocity minus the receiving body's, as they met
};

}  // namespace engine
