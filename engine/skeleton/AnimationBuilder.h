#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Keys.h"

namespace engine {

class Animation;
class SkeletonBuilder;

/// Adds timelines to one animation of a SkeletonBuilder; got from SkeletonBuilder::animation.
/// Every call checks its input at once and throws SkeletonError naming what is wrong: an unknown
/// bone, slot or attachment, no keys, times not strictly increasing or negative, values that are
/// not finite, a second timeline of the same kind for the same bone or slot.
class AnimationBuilder {
public:
    AnimationBuilder& rotate(std::string_view bone, std::vector<RotateKey> keys);
    AnimationBuilder& translate(std::string_view bone, std::vector<TranslateKey> keys);
    AnimationBuilder& scale(std::string_view bone, std::vector<ScaleKey> keys);
    AnimationBuilder& color(std::string_view slot, std::vector<ColorKey> keys);
    AnimationBuilder& attachment(std::string_view slot, std::vector<AttachmentKey> keys);
    /// Overrides the duration (otherwise the time of the last key of any timeline).
    AnimationBuilder& duration(float seconds);

private:
    friend class SkeletonBuilder;
    AnimationBuilder(SkeletonBuilder& owner, std::size_t index) : owner_(&owner), index_(index) {}

    Animation& target() const;
    int requireBone(std::string_view bone, const char* kind) const;
    int requireSlot(std::string_view slot, const char* kind) const;
    std::string describe(const char* kind, const char* owner, std::string_view name) const;
    void addProperty(std::uint32_t property, const std::string& context) const;
    void extendDuration(float lastKeyTime) const;

    SkeletonBuilder* owner_;
    std::size_t index_;
};

}  // namespace engine
