#pragma once
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// The values of UiImage::fillOrigin, by fill method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

/// Where a sprite's edges fall in its texture, in the backend's uv convention (v down).
struct SpriteUv {
    float left = 0.0f, right = 1.0f, bottom = 1.0f, top = 0.0f;

    /// The sprite's rect in its texture; the whole texture for a missing one.
    static SpriteUv of(const Sprite* sprite);
    /// The uv of a point given as 0..1 across the sprite, from its bottom-left corner.
    Vec2 at(Vec2 normalised) const {
        return {left + (right - left) * normalised.x, bottom + (top - bottom) * normalised.y};
    }
};

/// The quads and polygons of UI images, in local canvas units.
namespace image_geometry {

void simple(UiBatch& out, const Rect& rect, const SpriteUv& uv, Color color);
/// Nine patches: `border` (in canvas units) stays unscaled, shrunk evenly when the rect is
/// smaller than two borders; the sprite's own border (texture pixels) cuts its texture.
void sliced(UiBatch& out, const Rect& rect, const Sprite& sprite, SpriteBorder border, bool fillCenter, Color color);
/// The part `amount` (0..1) of the rect a fill method shows from `origin` (a value of the
/// matching Origin enum). Radial fills sweep in quarter-turn sectors whose angles are measured
/// across each sector's own 0..1 square, so a quarter of a radial 360 fill is one quadrant.
void filled(UiBatch& out, const Rect& rect, const SpriteUv& uv, FillMethod method, int origin, float amount,
            bool clockwise, Color color);

}  // namespace image_geometry
}  // namespace engine
