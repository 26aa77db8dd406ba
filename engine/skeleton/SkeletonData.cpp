/*
 * Looks up parts of a skeleton description by name. The lookups share one linear scan that yields
 * an index or -1; the find functions pass a miss on to the caller, while animation() turns it into
 * an error.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonError.h"

namespace engine {
namespace {

// Returns the first exact match, case included. The callers' nameOf returns a reference, which
// avoids copying a string per item.
template <class Items, class NameOf>
int indexByName(const Items& items, std::string_view name, NameOf nameOf) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (nameOf(items[i]) == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int SkeletonData::findBoneIndex(std::string_view boneName) const {
    return indexByName(bones_, boneName, [](const BoneData& b) -> const std::string& { return b.name; });
}

int SkeletonData::findSlotIndex(std::string_view slotName) const {
    return indexByName(slots_, slotName, [](const SlotData& s) -> const std::string& { return s.name; });
}

// The pointer reaches into animations_, so it is valid only while this SkeletonData lives.
const Animation* SkeletonData::findAnimation(std::string_view animationName) const {
    const int i = indexByName(animations_, animationName, [](const Animation& a) -> const std::string& { return a.name(); });
    return i < 0 ? nullptr : &animations_[static_cast<std::size_t>(i)];
}

const Animation& SkeletonData::animation(std::string_view animationName) const {
    if (const Animation* found = findAnimation(animationName)) return *found;
    // Gathers the names for the message: animations idle and fire give "idle, fire", and an empty
    // list gives "none".
    std::string known;
    for (const Animation& a : animations_) known += (known.empty() ? "" : ", ") + a.name();
    throw SkeletonError("skeleton '" + name_ + "' has no animation '" + std::string(animationName) + "' (it has: " +
                        (known.empty() ? "none" : known) + ")");
}

}  // namespace engine
