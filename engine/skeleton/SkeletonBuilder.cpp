/*
 * Collects bones, slots, attachments and animations into one SkeletonData, checking each
 * declaration as it is made. Bone names are resolved to indices at once, so a bone must exist
 * before a child or slot names it. An index is the element's position when it was appended, and
 * the methods here never reorder earlier elements, which keeps stored indices valid. Errors are
 * thrown before data_ changes, or the change is undone as in slot(), so a caller that catches one
 * can carry on declaring.
 */
#include "engine/skeleton/SkeletonBuilder.h"

#include <cmath>

#include "engine/skeleton/SkeletonError.h"

namespace engine {
namespace {

// Rejects NaN and infinity only; zero or negative scales and lengths pass.
bool finite(const BoneSetup& s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.rotation) && std::isfinite(s.scaleX) &&
           std::isfinite(s.scaleY) && std::isfinite(s.length);
}

bool finite(const AttachmentPlacement& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.rotation) && std::isfinite(p.scaleX) &&
           std::isfinite(p.scaleY) && std::isfinite(p.width) && std::isfinite(p.height);
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

SkeletonBuilder::SkeletonBuilder(std::string name) { data_.name_ = std::move(name); }

void SkeletonBuilder::checkName(std::string_view name, const char* what) const {
    if (name.empty()) throw SkeletonError("skeleton " + quoted(data_.name_) + ": a " + what + " needs a name");
}

// Callers store the result directly, so a missing bone throws here instead of yielding -1, which
// would read as a root bone's parent.
int SkeletonBuilder::requireBone(std::string_view bone, std::string_view forWhat) const {
    const int index = data_.findBoneIndex(bone);
    if (index < 0)
        throw SkeletonError("skeleton " + quoted(data_.name_) + ": " + std::string(forWhat) + " names bone " +
                            quoted(bone) + ", which is not declared (declare bones before what uses them)");
    return index;
}

// The reference points into slots_ and holds only until another slot is added.
SlotData& SkeletonBuilder::requireSlot(std::string_view slot, const char* doing) {
    const int index = data_.findSlotIndex(slot);
    if (index < 0)
        throw SkeletonError("skeleton " + quoted(data_.name_) + ": cannot " + doing + " slot " + quoted(slot) +
                            ", which is not declared");
    return data_.slots_[static_cast<std::size_t>(index)];
}

SkeletonBuilder& SkeletonBuilder::bone(std::string_view name, std::string_view parent, const BoneSetup& setup) {
    checkName(name, "bone");
    if (data_.findBoneIndex(name) >= 0)
        throw SkeletonError("skeleton " + quoted(data_.name_) + " already has a bone " + quoted(name));
    if (!finite(setup))
        throw SkeletonError("skeleton " + quoted(data_.name_) + ": bone " + quoted(name) + " has a value that is not finite");
    BoneData bone;
    bone.name = std::string(name);
    bone.index = static_cast<int>(data_.bones_.size());
    // The bone itself is not in the list yet, so it cannot be its own parent, and a parent's index
    // is always the lower one: root 0, then barrel 1 with parent 0. A throw here leaves data_
    // untouched.
    bone.parent = parent.empty() ? -1 : requireBone(parent, "bone " + quoted(name));
    bone.setup = setup;
    data_.bones_.push_back(std::move(bone));
    return *this;
}

// Checks everything before constructing and stores nothing itself; the caller appends the result.
// Names need only be unique within the slot, so two slots may each have an attachment of the same
// name.
RegionAttachment SkeletonBuilder::makeAttachment(const SlotData& slot, std::string_view name,
                                                 std::shared_ptr<const Sprite> sprite,
                                                 const AttachmentPlacement& placement) const {
    const std::string what = "attachment " + quoted(name) + " of slot " + quoted(slot.name);
    checkName(name, "attachment");
    if (slot.findAttachment(name) >= 0) throw SkeletonError("skeleton " + quoted(data_.name_) + ": " + what + " already exists");
    if (!finite(placement))
        throw SkeletonError("skeleton " + quoted(data_.name_) + ": " + what + " has a placement value that is not finite");
    // Mirrors the fallback in RegionAttachment, where both dimensions must be positive to count.
    // Width 2 with height 0 passes only with a sprite that has an area, and the sprite's world
    // size then replaces both.
    const bool sized = placement.width > 0.0f && placement.height > 0.0f;
    const bool spriteSized = sprite && sprite->rect.w > 0 && sprite->rect.h > 0 && sprite->pixelsPerUnit > 0.0f;
    if (!sized && !spriteSized)
        throw SkeletonError("skeleton " + quoted(data_.name_) + ": " + what +
                            " has no size: give it a sprite with an area or a placement width and height");
    return RegionAttachment(std::string(name), std::move(sprite), placement);
}

SkeletonBuilder& SkeletonBuilder::slot(std::string_view name, std::string_view bone,
                                       std::shared_ptr<const Sprite> sprite, const AttachmentPlacement& placement,
                                       Color color) {
    // The slot is appended first because makeAttachment needs it for the duplicate check and the
    // messages. A bad slot name or bone throws from this call with nothing added, so it can stay
    // outside the try block.
    emptySlot(name, bone, color);
    SlotData& added = data_.slots_.back();
    try {
        added.attachments.push_back(makeAttachment(added, name, std::move(sprite), placement));
    } catch (...) {
        data_.slots_.pop_back();  // a failed call leaves nothing half declared
        throw;
    }
    // The slot was empty until now, so its only attachment has index 0.
    added.setupAttachment = 0;
    return *this;
}

SkeletonBuilder& SkeletonBuilder::emptySlot(std::string_view name, std::string_view bone, Color color) {
    checkName(name, "slot");
    if (data_.findSlotIndex(name) >= 0)
        throw SkeletonError("skeleton " + quoted(data_.name_) + " already has a slot " + quoted(name));
    SlotData slot;
    slot.name = std::string(name);
    slot.index = static_cast<int>(data_.slots_.size());
    // Resolved before push_back, so an unknown bone leaves the slot list as it was.
    slot.bone = requireBone(bone, "slot " + quoted(name));
    slot.color = color;
    data_.slots_.push_back(std::move(slot));
    return *this;
}

SkeletonBuilder& SkeletonBuilder::attachment(std::string_view slot, std::string_view name,
                                             std::shared_ptr<const Sprite> sprite,
                                             const AttachmentPlacement& placement) {
    SlotData& target = requireSlot(slot, "add an attachment to");
    // The attachment is built before the list is touched, so a throw leaves the slot unchanged.
    // Appending at the end keeps an existing setupAttachment index on the same entry.
    target.attachments.push_back(makeAttachment(target, name, std::move(sprite), placement));
    return *this;
}

SkeletonBuilder& SkeletonBuilder::setupAttachment(std::string_view slot, std::string_view attachment) {
    SlotData& target = requireSlot(slot, "set the setup attachment of");
    if (attachment.empty()) {
        // Here -1 stands for showing nothing. The empty name must be handled before the lookup,
        // which would report it as unknown because no attachment can have an empty name.
        target.setupAttachment = -1;
        return *this;
    }
    const int index = target.findAttachment(attachment);
    if (index < 0)
        throw SkeletonError("skeleton " + quoted(data_.name_) + ": slot " + quoted(slot) + " has no attachment " +
                            quoted(attachment));
    target.setupAttachment = index;
    return *this;
}

// Asking again for a name gives a builder on the same animation, so its timelines can be declared
// in several steps. An index is passed because a pointer into animations_ would dangle once the
// vector grows.
AnimationBuilder SkeletonBuilder::animation(std::string_view name) {
    checkName(name, "animation");
    for (std::size_t i = 0; i < data_.animations_.size(); ++i)
        if (data_.animations_[i].name() == name) return AnimationBuilder(*this, i);
    Animation added;
    added.name_ = std::string(name);
    data_.animations_.push_back(std::move(added));
    return AnimationBuilder(*this, data_.animations_.size() - 1);
}

// Copying data_ keeps later declarations out of the data already handed out.
std::shared_ptr<const SkeletonData> SkeletonBuilder::build() const { return std::make_shared<const SkeletonData>(data_); }

}  // namespace engine
