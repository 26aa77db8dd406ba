/*
 * Turns shared skeleton data into one posable instance and keeps its bones, slots and draw order
 * consistent. Children and slots are tied to elements of bones_, and drawOrder_ points into
 * slots_, so neither vector may grow after construction. Local values are changed first; world
 * transforms follow only when updateWorldTransform runs.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/skeleton/SkeletonError.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) throw SkeletonError("a skeleton needs skeleton data");
    bones_.reserve(data_->bones().size());  // no reallocation: children point at their parents
    // A parent's index is lower than its child's, so the parent already exists when its address is
    // taken.
    for (const BoneData& b : data_->bones())
        bones_.emplace_back(b, b.parent >= 0 ? &bones_[static_cast<std::size_t>(b.parent)] : nullptr);
    slots_.reserve(data_->slots().size());
    for (const SlotData& s : data_->slots()) slots_.emplace_back(s, bones_[static_cast<std::size_t>(s.bone)]);
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    const int i = data_->findBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

// The non-const overload only searches, so casting const away here modifies nothing.
const Bone* Skeleton::findBone(std::string_view name) const { return const_cast<Skeleton*>(this)->findBone(name); }

Slot* Skeleton::findSlot(std::string_view name) {
    const int i = data_->findSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

const Slot* Skeleton::findSlot(std::string_view name) const { return const_cast<Skeleton*>(this)->findSlot(name); }

void Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) throw SkeletonError("skeleton '" + data_->name() + "' has no slot '" + std::string(slotName) + "'");
    slot->setAttachment(attachmentName);
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) b.setToSetupPose();
}

// Rebuilding the draw order also drops any reordering done by game code; setBonesToSetupPose
// leaves that order alone.
void Skeleton::setSlotsToSetupPose() {
    drawOrder_.clear();
    for (Slot& s : slots_) {
        s.setToSetupPose();
        drawOrder_.push_back(&s);
    }
}

void Skeleton::updateWorldTransform() {
    // One pass is enough because parents come before children, so a child follows a parent that is
    // already up to date.
    for (Bone& b : bones_) b.updateWorldTransform();
}

}  // namespace engine
