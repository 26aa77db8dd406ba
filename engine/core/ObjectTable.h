#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// The running engine's table of live objects, behind the weak handles. Each live object holds a
/// slot stamped with its generation; destroying the object frees the slot for a later object.
/// A handle keeps the slot and the generation and resolves only while the slot still carries that
/// generation. Generations are the objects' instance ids, which no two objects of a process ever
/// share, so an old handle reaches neither a later object in a reused slot nor an object of a
/// later engine.
class ObjectTable {
public:
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    /// The engine's table becomes the current one for as long as it lives (one at a time).
    ObjectTable();
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    /// The running engine's table; null when no engine runs.
    static ObjectTable* current() { return current_; }

    /// True while `slot` holds the object of `generation` in the current table.
    static bool resolves(std::uint32_t slot, std::uint64_t generation) {
        return current_ && slot < current_->generations_.size() && current_->generations_[slot] == generation;
    }

    /// A slot for a new object of `generation` (never 0).
    std::uint32_t acquire(std::uint64_t generation);
    /// Frees the slot if it still holds `generation`.
    void release(std::uint32_t slot, std::uint64_t generation);
    std::size_t liveCount() const { return generations_.size() - free_.size(); }
    /// Slots ever made; freed ones are reused before the table grows.
    std::size_t slotCount() const { return generations_.size(); }

private:
    static constexpr std::uint64_t kFree = 0;
    inline static ObjectTable* current_ = nullptr;

    std::vector<std::uint64_t> generations_;  // per slot; kFree when the slot is free
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
