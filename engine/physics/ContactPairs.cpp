/*
 * Stores contact pairs in a vector of slots that grows but never shrinks, so an index stays valid
 * while pairs come and go. The same index sits in the pairSlots_ of both colliders, and every
 * change here must keep those lists and the free list in step.
 */
#include "engine/physics/ContactPairs.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

// Fills the gap with the last entry, so the order of a collider's slots is not kept.
void eraseSlot(std::vector<std::size_t>& slots, std::size_t index) {
    const auto it = std::find(slots.begin(), slots.end(), index);
    if (it == slots.end()) return;
    *it = slots.back();
    slots.pop_back();
}

}  // namespace

ContactPair* ContactPairs::find(const Collider2D& x, const Collider2D& y) {
    const bool xShorter = x.pairSlots_.size() <= y.pairSlots_.size();
    const Collider2D& scanned = xShorter ? x : y;
    const Collider2D& wanted = xShorter ? y : x;
    for (std::size_t index : scanned.pairSlots_) {
        ContactPair& pair = pairs_[index];
        if (pair.a == &wanted || pair.b == &wanted) return &pair;
    }
    return nullptr;
}

ContactPair& ContactPairs::obtain(Collider2D& x, Collider2D& y) {
    if (ContactPair* found = find(x, y)) return *found;
    std::size_t index;
    if (free_.empty()) {
        index = pairs_.size();
        // Growth may move the pairs, so a reference from an earlier obtain() must not be used
        // after this.
        pairs_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    ContactPair& pair = pairs_[index];
    // A reused slot still holds the previous pair's counts and flags.
    pair = ContactPair{};
    const bool xFirst = x.instanceId() < y.instanceId();
    pair.a = xFirst ? &x : &y;
    pair.b = xFirst ? &y : &x;
    x.pairSlots_.push_back(index);
    y.pairSlots_.push_back(index);
    return pair;
}

void ContactPairs::remove(std::size_t index) {
    ContactPair& pair = pairs_[index];
    // A null a marks a free slot; freeing it twice would hand one slot to two pairs.
    if (!pair.a) return;
    eraseSlot(pair.a->pairSlots_, index);
    eraseSlot(pair.b->pairSlots_, index);
    pair.a = pair.b = nullptr;
    free_.push_back(index);
}

void ContactPairs::removeAllOf(Collider2D& collider) {
    while (!collider.pairSlots_.empty()) remove(collider.pairSlots_.back());
}

void ContactPairs::clearOverlaps() {
    for (ContactPair& pair : pairs_) pair.overlapping = false;
}

}  // namespace engine
