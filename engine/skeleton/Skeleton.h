#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine {

/// One posed instance of a SkeletonData: bones with their current local values and derived world
/// transforms, slots with colour and attachment, the draw order and a tint over everything.
class Skeleton {
public:
    /// Starts in the setup pose with world transforms computed. Throws SkeletonError on null data.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;
    Skeleton(Skeleton&&) = default;  // bones and slots stay where they are: their pointers hold
    Skeleton& operator=(Skeleton&&) = default;

    /// Multiplies the colour of every slot when drawn.
    Color color = Color::white();

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    std::span<Bone> bones() { return bones_; }
    std::span<const Bone> bones() const { return bones_; }
    std::span<Slot> slots() { return slots_; }
    std::span<const Slot> slots() const { return slots_; }
    /// The slots in drawing order, first drawn first; game code may reorder it.
    std::vector<Slot*>& drawOrder() { return drawOrder_; }
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }

    /// Null when there is no bone or slot of that name.
    Bone* findBone(std::string_view name);
    const Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name);
    const Slot* findSlot(std::string_view name) const;

    /// Shows the named attachment on the named slot (an empty attachment name hides it). Throws
    /// SkeletonError when either is unknown.
    void setAttachment(std::string_view slotName, std::string_view attachmentName);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    /// Derives every bone's world transform from the local values, parents first.
    void updateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
};

}  // namespace engine
