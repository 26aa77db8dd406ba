#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

/// Where and how fast two solid colliders met, in pair order: the normal points from a to b.
struct ContactData {
    Vec2 point;
    Vec2 normal;
    Vec2 velocityA;
    Vec2 velocityB;
};

/// Two colliders that touch or overlap, by Box2D's contacts or by the world's own overlap pass.
struct ContactPair {
    Collider2D* a = nullptr;  // the lower instance id; null while the slot is free
    Collider2D* b = nullptr;
    int touching = 0;          // Box2D contacts between them that are touching
    bool overlapping = false;  // found by this step's non-dynamic trigger pass
    bool entered = false;      // the begin has been reported
    bool enteredAsTrigger = false;
    ContactData contact;       // from the latest Box2D begin

    bool inContact() const { return touching > 0 || overlapping; }
};

/// Every pair in contact, in reusable slots. Each collider lists the slots it is in, so a
/// lookup scans the shorter of two short lists and dropping a collider touches only its pairs.
class ContactPairs {
public:
    ContactPair* find(const Collider2D& x, const Collider2D& y);
    ContactPair& obtain(Collider2D& x, Collider2D& y);
    /// True when `x` is the pair's b side, so data given in x-to-y order must be flipped.
    static bool reversed(const ContactPair& pair, const Collider2D& x) { return pair.b == &x; }

    std::size_t slotCount() const { return pairs_.size(); }
    ContactPair& slot(std::size_t index) { return pairs_[index]; }
    std::size_t liveCount() const { return pairs_.size() - free_.size(); }

    void remove(std::size_t index);
    void removeAllOf(Collider2D& collider);
    void clearOverlaps();

private:
    std::vector<ContactPair> pairs_;
    std::vector<std::size_t> free_;
};

}  // namespace engine
