/*
 * Turns images into batches of textured triangles. populate() opens one batch, works out the
 * texture coordinates and the rect, and leaves the vertices to the image_geometry functions.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void UiImage::setNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // A multiplier of zero or less counts as 1, which avoids dividing by it. A 200 × 100 sprite
    // with a multiplier of 2 becomes 100 × 50.
    const float k = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta({static_cast<float>(sprite->rect.w) / k, static_cast<float>(sprite->rect.h) / k});
}

Rect UiImage::drawnRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || r.width <= 0.0f || r.height <= 0.0f ||
        type == ImageType::Sliced)
        return r;
    const float spriteRatio = static_cast<float>(sprite->rect.w) / static_cast<float>(sprite->rect.h);
    const Vec2 pivot = rectTransform().pivot();
    // The sprite is wider in proportion than the rect, so the width is kept and the height
    // shrinks. A 2:1 sprite in a 100 × 100 rect gets height 50, and a pivot y of 0.5 moves it up
    // by 25, centring it.
    if (spriteRatio > r.width / r.height) {
        const float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

void UiImage::populate(UiGeometry& out, bool) {
    const Texture* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    UiBatch& batch = out.add(texture);
    const SpriteUv uv = SpriteUv::of(texture ? sprite.get() : nullptr);
    const Rect r = drawnRect();
    switch (type) {
        case ImageType::Simple: image_geometry::simple(batch, r, uv, color); break;
        case ImageType::Filled:
            image_geometry::filled(batch, r, uv, fillMethod, fillOrigin, fillAmount, fillClockwise, color);
            break;
        case ImageType::Sliced: {
            // Without a texture or a border there is nothing to slice, so the whole rect is drawn
            // as one simple image.
            if (!texture || !sprite->border.any()) {
                image_geometry::simple(batch, r, uv, color);
                break;
            }
            const float k = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
            const SpriteBorder& b = sprite->border;
            image_geometry::sliced(batch, r, *sprite, {b.left / k, b.bottom / k, b.right / k, b.top / k}, fillCenter, color);
            break;
        }
    }
}

void RawImage::setNativeSize() {
    if (!texture) return;
    RectTransform& rt = rectTransform();
    rt.setAnchorMax(rt.anchorMin());
    // Only the part picked by uvRect counts: half the width of a 256 pixel texture gives 128.
    rt.setSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

void RawImage::populate(UiGeometry& out, bool) {
    UiBatch& batch = out.add(texture.get());
    // uvRect is bottom-up; the backend's v runs down.
    const SpriteUv uv{uvRect.x, uvRect.x + uvRect.width, 1.0f - uvRect.y, 1.0f - (uvRect.y + uvRect.height)};
    image_geometry::simple(batch, rectTransform().rect(), uv, color);
}

}  // namespace engine
