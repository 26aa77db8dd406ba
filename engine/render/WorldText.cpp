/*
 * Draws text as one textured quad per line. The raster size follows from the height the line has
 * on screen; the layout is then done in raster pixels around the anchor, with y up, and only the
 * finished corners are scaled by `unit` and put through the object's matrix. Measuring, outline
 * and padding must therefore all stay in raster pixels until that last step.
 */
#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// The views point into `text`, which must outlive them. There is always at least one line, and
// empty ones are kept: "a\n\nb" gives three, and a closing '\n' adds an empty last line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const auto nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) return lines;
        start = nl + 1;
    }
}

/// Rasterise at a size step of 2 px so scale tweens do not re-render every frame.
int quantisedPixelSize(float pixels) { return std::clamp(static_cast<int>(std::lround(pixels / 2.0f)) * 2, 4, 512); }

// The share of the block's width that lies left of the anchor point.
float anchorX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return 0.0f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

float anchorY(TextAnchor a) {  // 0 top .. 1 bottom
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 0.0f;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

/// The same placement and size with the turn taken out (a mirror stays a mirror).
Affine withoutRotation(const Affine& m) {
    // The determinant is the product of both scales whatever the turn: with scales 2 and 3 it is
    // 6, and 6 / 2 gives back the 3. A zero length cannot be divided by, so such a matrix is
    // returned as it is.
    const float sx = std::hypot(m.a, m.b);
    if (sx <= 0.0f) return m;
    return {sx, 0.0f, 0.0f, m.determinant() / sx, m.tx, m.ty};
}

}  // namespace

void WorldText::draw(RenderContext& context) {
    if (!font || text.empty() || color.a <= 0.0f || fontSize <= 0.0f) return;
    const Vec2 scale = transform().lossyScale();
    const float worldLine = fontSize * std::abs(scale.y);
    // Only the raster size moves in steps; `unit` makes up the difference, so the drawn size still
    // changes smoothly.
    const int pixelSize = quantisedPixelSize(worldLine * context.pixelsPerUnit());
    const float lineHeightPx = static_cast<float>(font->lineHeight(pixelSize));
    if (lineHeightPx <= 0.0f) return;
    // Local units per rasterised pixel, so the line is fontSize tall in the object's own space.
    const float unit = fontSize / lineHeightPx;

    const auto lines = splitLines(text);
    float blockWidth = 0.0f;
    for (auto line : lines) blockWidth = std::max(blockWidth, static_cast<float>(font->measure(line, pixelSize).width));
    const float blockHeight = lineHeightPx * static_cast<float>(lines.size());
    // A 200 x 60 block anchored MiddleCenter gets left = -100 and top = 30, and its lines are laid
    // downwards from there.
    const float left = -anchorX(anchor) * blockWidth;
    float top = (anchorY(anchor)) * blockHeight;  // local y of the block's top, in pixels

    // Local units to raster pixels: with unit 0.01 a width of 0.03 becomes 3. The floor of 1 keeps
    // a thin outline from rounding away.
    const int outline = outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineWidth / unit))) : 0;
    // An outlined picture already holds its colours, so the tint is white and carries the alpha
    // alone; the fill is baked at alpha 1 so that the fade is not applied twice.
    const Color tint = outline ? Color::white().withAlpha(color.a) : color;
    const Affine m = upright ? withoutRotation(transform().localToWorld()) : transform().localToWorld();
    for (auto line : lines) {
        auto tex = outline ? font->outlinedLine(line, pixelSize, Image::toPixel(color.withAlpha(1.0f)),
                                                {outline, Image::toPixel(outlineColor)})
                           : font->line(line, pixelSize);
        const float pad = static_cast<float>(outline);  // an outlined picture reaches this far past its line
        // The outline is taken off so that lines align by their own width, and put back for the
        // quad's corners below.
        const float w = tex ? static_cast<float>(tex->width()) - 2.0f * pad : 0.0f;
        const float h = tex ? static_cast<float>(tex->height()) - 2.0f * pad : lineHeightPx;
        float x = left;
        if (alignment == TextAlignment::Center) x = left + (blockWidth - w) * 0.5f;
        else if (alignment == TextAlignment::Right) x = left + blockWidth - w;
        if (tex) {
            const float x0 = x - pad, x1 = x + w + pad, y0 = top - h - pad, y1 = top + pad;
            const Vec2 corners[4] = {m.apply(Vec2{x0, y0} * unit), m.apply(Vec2{x1, y0} * unit),
                                     m.apply(Vec2{x1, y1} * unit), m.apply(Vec2{x0, y1} * unit)};
            context.drawQuadWorld(tex.get(), corners, {0, 0}, {1, 1}, tint);
        }
        // Also done for a line without a picture, so a blank line keeps its height.
        top -= lineHeightPx;
    }
}

}  // namespace engine
