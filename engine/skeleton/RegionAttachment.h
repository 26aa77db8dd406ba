#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// Where an attachment sits on its bone, in the bone's units.
struct AttachmentPlacement {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    /// Drawn size in skeleton units; 0 takes the sprite's own world size.
    float width = 0.0f;
    float height = 0.0f;
    Color color = Color::white();
};

/// A sprite region drawn on a slot's bone: a quad of the placement's size around the sprite's
/// pivot. Without a texture the quad is drawn in flat colour.
class RegionAttachment {
public:
    RegionAttachment(std::string name, std::shared_ptr<const Sprite> sprite, const AttachmentPlacement& placement);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    const AttachmentPlacement& placement() const { return placement_; }
    const Texture* texture() const { return sprite_ ? sprite_->texture.get() : nullptr; }
    Vec2 size() const { return max_ - min_; }
    Vec2 uvMin() const { return uvMin_; }
    Vec2 uvMax() const { return uvMax_; }

    /// The quad's corners (bottom-left, bottom-right, top-right, top-left) through `boneToTarget`.
    void corners(const Affine& boneToTarget, Vec2 (&out)[4]) const;

private:
    std::string name_;
    std::shared_ptr<const Sprite> sprite_;
    AttachmentPlacement placement_;
    Affine local_;  // attachment space to bone space
    Vec2 min_, max_;
    Vec2 uvMin_{0, 0}, uvMax_{1, 1};
};

}  // namespace engine
