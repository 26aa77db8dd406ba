/*
 * Turns a sprite and its placement into a quad in bone units once, at construction, so that
 * drawing only has to transform four corners.
 */
#include "engine/skeleton/RegionAttachment.h"

namespace engine {

RegionAttachment::RegionAttachment(std::string name, std::shared_ptr<const Sprite> sprite,
                                   const AttachmentPlacement& placement)
    : name_(std::move(name)), sprite_(std::move(sprite)), placement_(placement) {
    local_ = Affine::trs({placement.x, placement.y}, placement.rotation, {placement.scaleX, placement.scaleY});
    Vec2 size{placement.width, placement.height};
    Vec2 pivot{0.5f, 0.5f};
    if (sprite_) {
        // One missing dimension discards both: width 2 with height 0 takes the sprite's world
        // size, not a width of 2.
        if (size.x <= 0.0f || size.y <= 0.0f) size = sprite_->worldSize();
        pivot = sprite_->pivot;
    }
    // Puts the pivot at the local origin: a size of 2 by 1 with pivot (0.5, 0.5) spans (-1, -0.5)
    // to (1, 0.5).
    min_ = {-pivot.x * size.x, -pivot.y * size.y};
    max_ = min_ + size;
    if (const Texture* tex = texture(); tex && tex->width() > 0 && tex->height() > 0) {
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // On a texture 100 high, a rect with y 10 and h 20 gets v from 0.7 to 0.9.
        const RectInt& r = sprite_->rect;
        // The rect is measured from the texture's top; uv v is given bottom-up.
        uvMin_ = {r.x / tw, 1.0f - (r.y + r.h) / th};
        uvMax_ = {(r.x + r.w) / tw, 1.0f - r.y / th};
    }
}

void RegionAttachment::corners(const Affine& boneToTarget, Vec2 (&out)[4]) const {
    const Affine m = boneToTarget * local_;
    out[0] = m.apply({min_.x, min_.y});
    out[1] = m.apply({max_.x, min_.y});
    out[2] = m.apply({max_.x, max_.y});
    out[3] = m.apply({min_.x, max_.y});
}

}  // namespace engine
