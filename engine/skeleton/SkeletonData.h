#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

/// The shared, immutable description of a skeleton: bones (parents before children), slots in
/// setup draw order and named animations. Made by SkeletonBuilder and shared by every instance.
class SkeletonData {
public:
    const std::string& name() const { return name_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<Animation>& animations() const { return animations_; }

    /// -1 when there is no bone or slot of that name.
    int findBoneIndex(std::string_view boneName) const;
    int findSlotIndex(std::string_view slotName) const;
    /// Null when there is no animation of that name.
    const Animation* findAnimation(std::string_view animationName) const;
    /// Throws SkeletonError naming the skeleton and the animation when there is none.
    const Animation& animation(std::string_view animationName) const;
    float animationDuration(std::string_view animationName) const { return animation(animationName).duration(); }

private:
    friend class SkeletonBuilder;
    friend class AnimationBuilder;

    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<Animation> animations_;
};

}  // namespace engine
