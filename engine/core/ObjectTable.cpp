/*
 * Hands out table slots stamped with an object's generation and takes them back on release,
 * reusing the most recently freed slot before growing the table.
 */
#include "engine/core/ObjectTable.h"

#include <cassert>

namespace engine {

ObjectTable::ObjectTable() {
    assert(!current_ && "one object table at a time");
    current_ = this;
}

ObjectTable::~ObjectTable() {
    if (current_ == this) current_ = nullptr;
}

std::uint32_t ObjectTable::acquire(std::uint64_t generation) {
    assert(generation != kFree);
    if (!free_.empty()) {
        const std::uint32_t slot = free_.back();
        free_.pop_back();
        generations_[slot] = generation;
        return slot;
    }
    generations_.push_back(generation);
    return static_cast<std::uint32_t>(generations_.size() - 1);
}

void ObjectTable::release(std::uint32_t slot, std::uint64_t generation) {
    // A slot already freed or restamped fails this test, so a repeated release cannot list it as
    // free twice; kNoSlot fails the size check.
    if (slot >= generations_.size() || generations_[slot] != generation) return;
    generations_[slot] = kFree;
    free_.push_back(slot);
}

}  // namespace engine
