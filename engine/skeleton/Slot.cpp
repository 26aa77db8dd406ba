/*
 * Resolves a slot's shown attachment, by name or index, to a pointer into the slot data's
 * attachment vector, so that data must outlive the slot and its vector must not reallocate.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/SkeletonError.h"

namespace engine {

Slot::Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) { setToSetupPose(); }

void Slot::setAttachment(std::string_view attachmentName) {
    if (attachmentName.empty()) {
        attachment_ = nullptr;
        return;
    }
    const int index = data_->findAttachment(attachmentName);
    // Throws before anything is assigned, so a failed lookup leaves the shown attachment as it
    // was.
    if (index < 0)
        throw SkeletonError("slot '" + data_->name + "' has no attachment '" + std::string(attachmentName) + "'");
    setAttachmentIndex(index);
}

void Slot::setAttachmentIndex(int index) {
    const bool known = index >= 0 && static_cast<std::size_t>(index) < data_->attachments.size();
    attachment_ = known ? &data_->attachments[static_cast<std::size_t>(index)] : nullptr;
}

void Slot::setToSetupPose() {
    color = data_->color;
    setAttachmentIndex(data_->setupAttachment);
}

}  // namespace engine
