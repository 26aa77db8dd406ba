#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine {

/// A drawing place on a bone: the attachments it can show and its setup colour and attachment.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::white();
    std::vector<RegionAttachment> attachments;
    int setupAttachment = -1;  // index into attachments; -1 shows nothing

    int findAttachment(std::string_view attachmentName) const {
        for (std::size_t i = 0; i < attachments.size(); ++i)
            if (attachments[i].name() == attachmentName) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace engine
