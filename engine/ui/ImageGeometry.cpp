/*
 * Turns an image's rect and sprite uvs into the quads and convex polygons of a UiBatch. Except for
 * the nine patches, shapes are worked out in a 0..1 square over the image, and vertexAt maps each
 * point to a position and a uv together, so a partly filled image is cut off rather than squeezed.
 * The radial fills split their sweep into quarter turns and hand each one to addSector with its
 * share of the amount. The functions keep no state between calls and only append to the batch they
 * are given.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// The sprite's rect counts y from the texture's top, so its bottom edge gets the larger v. A 64×64
// sprite at (0, 64) in a 256×128 texture gives left 0, right 0.25, bottom 1 and top 0.5.
SpriteUv SpriteUv::of(const Sprite* sprite) {
    if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0) return {};
    const float tw = static_cast<float>(sprite->texture->width());
    const float th = static_cast<float>(sprite->texture->height());
    const RectInt& r = sprite->rect;
    return {r.x / tw, (r.x + r.w) / tw, (r.y + r.h) / th, r.y / th};
}

namespace image_geometry {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;

UiVertex vertexAt(const Rect& rect, const SpriteUv& uv, Vec2 normalised, Color color) {
    return {rect.min() + Vec2::scale(normalised, rect.size()), color, uv.at(normalised)};
}

/// A quarter-turn sector: the points pivot + u·a + v·b for u, v in 0..1, filled from the a side
/// by `fraction` of the turn towards b.
struct Sector {
    // All three are in the image's 0..1 square; a and b are offsets from the pivot, not points.
    Vec2 pivot, a, b;
};

void addSector(UiBatch& out, const Rect& rect, const SpriteUv& uv, const Sector& s, float fraction, Color color) {
    if (fraction <= 0.0f) return;
    std::vector<Vec2> corners;  // in the sector's (u, v) square
    // A full sector is listed outright, because the tangent has no finite value at a quarter turn.
    if (fraction >= 1.0f) {
        corners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    } else {
        const float angle = fraction * kHalfPi;
        // Up to 45° the sweep's edge leaves through the side u = 1, so a triangle is enough; past
        // that it leaves through v = 1 and the corner (1, 1) joins in. A fraction of 1/3 is 30°
        // and ends at (1, 0.577); 2/3 is 60° and ends at (0.577, 1).
        if (angle <= kHalfPi * 0.5f) corners = {{0, 0}, {1, 0}, {1, std::tan(angle)}};
        else corners = {{0, 0}, {1, 0}, {1, 1}, {1.0f / std::tan(angle), 1}};
    }
    std::vector<UiVertex> polygon;
    for (Vec2 c : corners) polygon.push_back(vertexAt(rect, uv, s.pivot + s.a * c.x + s.b * c.y, color));
    out.addConvex(polygon);
}

// With y up, up (0, 1) turns clockwise to right (1, 0).
Vec2 turnQuarter(Vec2 d, bool clockwise) { return clockwise ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x}; }

void radial90(UiBatch& out, const Rect& rect, const SpriteUv& uv, int origin, float amount, bool clockwise, Color c) {
    // For each corner, the edge a clockwise sweep starts along, and the one it ends on.
    struct Corner {
        Vec2 pivot, start, end;
    };
    static constexpr Corner corners[4] = {{{0, 0}, {0, 1}, {1, 0}},
                                          {{0, 1}, {1, 0}, {0, -1}},
                                          {{1, 1}, {0, -1}, {-1, 0}},
                                          {{1, 0}, {-1, 0}, {0, 1}}};
    const Corner& k = corners[std::clamp(origin, 0, 3)];
    // A sector fills from its a side, so swapping the two edges reverses the sweep.
    addSector(out, rect, uv, {k.pivot, clockwise ? k.start : k.end, clockwise ? k.end : k.start}, amount, c);
}

// The sweep pivots on the middle of an edge and covers two sectors, each half of the image. An
// amount of 0.75 fills the first (1.5, clamped to 1) and half of the second (0.5).
void radial180(UiBatch& out, const Rect& rect, const SpriteUv& uv, int origin, float amount, bool clockwise, Color c) {
    struct Edge {
        Vec2 pivot, inward;
    };
    static constexpr Edge edges[4] = {{{0.5f, 0}, {0, 1}}, {{0, 0.5f}, {1, 0}}, {{0.5f, 1}, {0, -1}}, {{1, 0.5f}, {-1, 0}}};
    const Edge& e = edges[std::clamp(origin, 0, 3)];
    // Seen from the bottom edge, inward is up, so a clockwise sweep starts at the left half,
    // (-0.5, 0).
    const Vec2 start = turnQuarter(e.inward, !clockwise) * 0.5f;  // half the edge, on the side the sweep starts
    addSector(out, rect, uv, {e.pivot, start, e.inward}, clamp01(amount * 2.0f), c);
    addSector(out, rect, uv, {e.pivot, e.inward, -start}, clamp01(amount * 2.0f - 1.0f), c);
}

// Four quadrants around the centre, each taking its quarter of the amount: 0.6 gives 2.4, so two
// are full, the third is 0.4 filled and the fourth is empty.
void radial360(UiBatch& out, const Rect& rect, const SpriteUv& uv, int origin, float amount, bool clockwise, Color c) {
    static constexpr Vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    Vec2 from = starts[std::clamp(origin, 0, 3)];
    for (int i = 0; i < 4; ++i) {
        const Vec2 to = turnQuarter(from, clockwise);
        addSector(out, rect, uv, {{0.5f, 0.5f}, from * 0.5f, to * 0.5f}, clamp01(amount * 4.0f - static_cast<float>(i)), c);
        from = to;
    }
}

void linear(UiBatch& out, const Rect& rect, const SpriteUv& uv, bool horizontal, int origin, float amount, Color c) {
    Vec2 min{0, 0}, max{1, 1};
    // References to one axis of the corners let both directions share the code. From the far end,
    // an amount of 0.25 moves the low side to 0.75.
    float& low = horizontal ? min.x : min.y;
    float& high = horizontal ? max.x : max.y;
    if (origin == 0) high = amount;
    else low = 1.0f - amount;
    out.addQuad(vertexAt(rect, uv, min, c), vertexAt(rect, uv, {max.x, min.y}, c), vertexAt(rect, uv, max, c),
                vertexAt(rect, uv, {min.x, max.y}, c));
}

}  // namespace

void simple(UiBatch& out, const Rect& rect, const SpriteUv& uv, Color color) {
    out.addQuad(vertexAt(rect, uv, {0, 0}, color), vertexAt(rect, uv, {1, 0}, color), vertexAt(rect, uv, {1, 1}, color),
                vertexAt(rect, uv, {0, 1}, color));
}

void sliced(UiBatch& out, const Rect& rect, const Sprite& sprite, SpriteBorder border, bool fillCenter, Color color) {
    const SpriteUv uv = SpriteUv::of(&sprite);
    const float tw = sprite.texture ? static_cast<float>(sprite.texture->width()) : 1.0f;
    const float th = sprite.texture ? static_cast<float>(sprite.texture->height()) : 1.0f;
    // Borders that do not fit shrink in proportion, as the rect gets smaller than both.
    const float across = border.left + border.right, up = border.bottom + border.top;
    if (across > 0.0f && rect.width < across) {
        // Borders of 30 and 10 in a rect 20 wide are halved to 15 and 5, and the middle column is
        // left with no width.
        const float k = std::max(0.0f, rect.width) / across;
        border.left *= k, border.right *= k;
    }
    if (up > 0.0f && rect.height < up) {
        const float k = std::max(0.0f, rect.height) / up;
        border.bottom *= k, border.top *= k;
    }
    const SpriteBorder& px = sprite.border;
    const float xs[4] = {rect.x, rect.x + border.left, rect.x + rect.width - border.right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.bottom, rect.y + rect.height - border.top, rect.y + rect.height};
    // The texture is cut at the sprite's own unshrunk border, so a shrunken border shows its whole
    // strip squeezed. In the v list the bottom border is subtracted, as v falls towards the top.
    const float us[4] = {uv.left, uv.left + px.left / tw, uv.right - px.right / tw, uv.right};
    const float vs[4] = {uv.bottom, uv.bottom - px.bottom / th, uv.top + px.top / th, uv.top};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Skips patches with no area, such as those of a zero border or of a middle that was
            // squeezed out.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            out.addQuad({{xs[col], ys[row]}, color, {us[col], vs[row]}},
                        {{xs[col + 1], ys[row]}, color, {us[col + 1], vs[row]}},
                        {{xs[col + 1], ys[row + 1]}, color, {us[col + 1], vs[row + 1]}},
                        {{xs[col], ys[row + 1]}, color, {us[col], vs[row + 1]}});
        }
}

void filled(UiBatch& out, const Rect& rect, const SpriteUv& uv, FillMethod method, int origin, float amount,
            bool clockwise, Color color) {
    if (!(amount > 0.0f)) return;  // also refuses NaN
    // The linear fills use the amount as a coordinate, so anything above 1 would reach outside the
    // rect.
    amount = std::min(amount, 1.0f);
    switch (method) {
        case FillMethod::Horizontal: return linear(out, rect, uv, true, origin, amount, color);
        case FillMethod::Vertical: return linear(out, rect, uv, false, origin, amount, color);
        case FillMethod::Radial90: return radial90(out, rect, uv, origin, amount, clockwise, color);
        case FillMethod::Radial180: return radial180(out, rect, uv, origin, amount, clockwise, color);
        case FillMethod::Radial360: return radial360(out, rect, uv, origin, amount, clockwise, color);
    }
}

}  // namespace image_geometry
}  // namespace engine
