/*
 * Poses a skeleton by sampling each timeline at a given time and blending towards the result.
 * Sampled turns and offsets are added to the setup pose, scales multiply it, and colours and
 * attachments replace it. A partial blend starts from the values the skeleton already holds, so
 * animations can be layered and the order of apply() calls matters.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

/// The signed difference in [-180, 180) that turns `from` into `to`.
float shortestTurn(float from, float to) {
    // From 350 to 10, d is -340, the floor gives -1 and the result is +20. A half turn comes out
    // as -180.
    const float d = to - from;
    return d - 360.0f * std::floor((d + 180.0f) / 360.0f);
}

// At full alpha the target is returned untouched, free of rounding. A partial result is not
// wrapped: 350 towards 10 at 0.5 gives 360.
float blendAngle(float current, float target, float alpha) {
    return alpha >= 1.0f ? target : current + shortestTurn(current, target) * alpha;
}

float blendValue(float current, float target, float alpha) {
    return alpha >= 1.0f ? target : lerpUnclamped(current, target, alpha);
}

}  // namespace

// Before the start the first moment holds, and without a loop the last one does. With a duration
// of 1.5, a looped track time of 4 gives 1, and exactly 3 gives 0 again.
float Animation::localTime(double trackTime, bool loop) const {
    if (trackTime <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(trackTime, static_cast<double>(duration_)));
    // fmod by zero would give NaN and spread it through the pose.
    if (duration_ <= 0.0f) return 0.0f;
    return static_cast<float>(std::fmod(trackTime, static_cast<double>(duration_)));
}

bool Animation::keys(PropertyId property) const {
    // Relies on properties_ being sorted in ascending order.
    return std::binary_search(properties_.begin(), properties_.end(), property);
}

float Animation::alphaFor(PropertyId property, const AnimationBlend& blend) const {
    // With setup 0 and both animations aiming at 40, applying each at 0.5 would give 20 and then
    // 30; taking the first one whole keeps the property at 40 throughout.
    if (blend.fullWhereKeyedBy && blend.fullWhereKeyedBy->keys(property)) return 1.0f;
    return blend.alpha;
}

void Animation::apply(Skeleton& skeleton, float time, const AnimationBlend& blend) const {
    auto bones = skeleton.bones();
    auto slots = skeleton.slots();
    for (const RotateTimeline& t : rotates_) {
        const float alpha = alphaFor(propertyId(PropertyKind::Rotate, t.bone), blend);
        // Skipped before sampling, so the bone keeps what an earlier animation left there.
        if (alpha <= 0.0f) continue;
        Bone& bone = bones[static_cast<std::size_t>(t.bone)];
        // With a setup rotation of 30 and a sampled 20, the target is 50.
        bone.rotation = blendAngle(bone.rotation, bone.data().setup.rotation + sampleRotate(t, time), alpha);
    }
    for (const TranslateTimeline& t : translates_) {
        const float alpha = alphaFor(propertyId(PropertyKind::Translate, t.bone), blend);
        if (alpha <= 0.0f) continue;
        Bone& bone = bones[static_cast<std::size_t>(t.bone)];
        const Vec2 offset = sampleTranslate(t, time);
        bone.x = blendValue(bone.x, bone.data().setup.x + offset.x, alpha);
        bone.y = blendValue(bone.y, bone.data().setup.y + offset.y, alpha);
    }
    for (const ScaleTimeline& t : scales_) {
        const float alpha = alphaFor(propertyId(PropertyKind::Scale, t.bone), blend);
        if (alpha <= 0.0f) continue;
        Bone& bone = bones[static_cast<std::size_t>(t.bone)];
        const Vec2 factor = sampleScale(t, time);
        // A factor of 1 means the setup scale: setup 2 with factor 1.5 aims at 3.
        bone.scaleX = blendValue(bone.scaleX, bone.data().setup.scaleX * factor.x, alpha);
        bone.scaleY = blendValue(bone.scaleY, bone.data().setup.scaleY * factor.y, alpha);
    }
    for (const ColorTimeline& t : colors_) {
        const float alpha = alphaFor(propertyId(PropertyKind::SlotColor, t.slot), blend);
        if (alpha <= 0.0f) continue;
        Slot& slot = slots[static_cast<std::size_t>(t.slot)];
        // When the timeline yields no colour at this time, the slot's setup colour is the target.
        const Color target = sampleColor(t, time).value_or(slot.data().color);
        slot.color = alpha >= 1.0f ? target : Color::lerpUnclamped(slot.color, target, alpha);
    }
    // Attachments switch rather than blend, so this flag alone decides and alpha is ignored, even
    // at 0.
    if (!blend.attachments) return;
    for (const AttachmentTimeline& t : attachments_) {
        Slot& slot = slots[static_cast<std::size_t>(t.slot)];
        slot.setAttachmentIndex(sampleAttachment(t, time, slot.data().setupAttachment));
    }
}

// Resets only what this animation has timelines for; other bones and slots keep their pose. It
// takes no blend, so attachments are reset as well.
void Animation::setToSetupPose(Skeleton& skeleton) const {
    auto bones = skeleton.bones();
    auto slots = skeleton.slots();
    for (const RotateTimeline& t : rotates_) {
        Bone& bone = bones[static_cast<std::size_t>(t.bone)];
        bone.rotation = bone.data().setup.rotation;
    }
    for (const TranslateTimeline& t : translates_) {
        Bone& bone = bones[static_cast<std::size_t>(t.bone)];
        bone.x = bone.data().setup.x;
        bone.y = bone.data().setup.y;
    }
    for (const ScaleTimeline& t : scales_) {
        Bone& bone = bones[static_cast<std::size_t>(t.bone)];
        bone.scaleX = bone.data().setup.scaleX;
        bone.scaleY = bone.data().setup.scaleY;
    }
    for (const ColorTimeline& t : colors_) {
        Slot& slot = slots[static_cast<std::size_t>(t.slot)];
        slot.color = slot.data().color;
    }
    for (const AttachmentTimeline& t : attachments_) {
        Slot& slot = slots[static_cast<std::size_t>(t.slot)];
        slot.setAttachmentIndex(slot.data().setupAttachment);
    }
}

}  // namespace engine
