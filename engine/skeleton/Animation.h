#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/Timelines.h"

namespace engine {

class Animation;
class Skeleton;

/// Which skeleton property a timeline drives: its kind and the bone or slot index.
enum class PropertyKind : std::uint32_t { Rotate, Translate, Scale, SlotColor, SlotAttachment };
using PropertyId = std::uint32_t;
constexpr PropertyId propertyId(PropertyKind kind, int index) {
    return (static_cast<std::uint32_t>(kind) << 24) | static_cast<std::uint32_t>(index);
}

/// How strongly an animation is laid over what the skeleton holds.
struct AnimationBlend {
    /// 1 sets the keyed values; less moves the current values that far towards them.
    float alpha = 1.0f;
    /// Attachment keys cannot be blended: they apply only when this is set.
    bool attachments = true;
    /// Properties this other animation also keys are set fully (the start of a crossfade into it).
    const Animation* fullWhereKeyedBy = nullptr;
};

/// Named keyed timelines over a skeleton's bones and slots. Made by SkeletonBuilder.
class Animation {
public:
    const std::string& name() const { return name_; }
    /// Seconds; the time of the last key unless the author set it.
    float duration() const { return duration_; }

    /// The animation's own time for a track time: wrapped when looping, held at the end otherwise.
    float localTime(double trackTime, bool loop) const;
    /// Poses the skeleton at `time` (animation seconds).
    void apply(Skeleton& skeleton, float time, const AnimationBlend& blend = {}) const;
    /// Returns every property this animation keys to the setup pose.
    void setToSetupPose(Skeleton& skeleton) const;
    bool keys(PropertyId property) const;

    const std::vector<RotateTimeline>& rotateTimelines() const { return rotates_; }
    const std::vector<TranslateTimeline>& translateTimelines() const { return translates_; }
    const std::vector<ScaleTimeline>& scaleTimelines() const { return scales_; }
    const std::vector<ColorTimeline>& colorTimelines() const { return colors_; }
    const std::vector<AttachmentTimeline>& attachmentTimelines() const { return attachments_; }

private:
    friend class AnimationBuilder;
    friend class SkeletonBuilder;

    float alphaFor(PropertyId property, const AnimationBlend& blend) const;

    std::string name_;
    float duration_ = 0.0f;
    bool explicitDuration_ = false;
    std::vector<RotateTimeline> rotates_;
    std::vector<TranslateTimeline> translates_;
    std::vector<ScaleTimeline> scales_;
    std::vector<ColorTimeline> colors_;
    std::vector<AttachmentTimeline> attachments_;
    std::vector<PropertyId> properties_;  // sorted
};

}  // namespace engine
