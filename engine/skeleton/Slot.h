#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

class Bone;

/// A slot of a skeleton instance: its current colour and the attachment it shows, if any.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone);

    Color color = Color::white();

    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone& bone() const { return *bone_; }

    /// The shown attachment; null when the slot is hidden.
    const RegionAttachment* attachment() const { return attachment_; }
    /// Shows `attachment` (null hides the slot).
    void setAttachment(const RegionAttachment* attachment) { attachment_ = attachment; }
    /// Shows the slot's attachment of that name; an empty name hides the slot. Throws
    /// SkeletonError when the slot has no such attachment.
    void setAttachment(std::string_view attachmentName);
    /// By index into the slot's attachments; -1 (or any index it does not have) hides the slot.
    void setAttachmentIndex(int index);

    void setToSetupPose();

private:
    const SlotData* data_;
    Bone* bone_;
    const RegionAttachment* attachment_ = nullptr;
};

}  // namespace engine
