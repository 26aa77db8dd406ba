/*
 * Paints the menu switch's pictures in code and registers them under the paths from the header.
 * registerModeSwitchSprites pairs a path and a canvas size with a painter; the window and the
 * panels also get a uniform border, so they can stretch without bending their corners. The three
 * panels share drawPanel and differ only in colours, and both arrows share drawArrow, one of them
 * mirrored. The painters work from back to front, so the order of their calls decides what covers
 * what.
 */
#include "content/ui/ModeSwitchSprites.h"

#include <array>

#include "content/kit/paint/PaintKit.h"
#include "content/ui/UiInk.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::Vec2;
using kit::paint::Align;
using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Mask;
using kit::paint::Picture;
using kit::paint::Shape;

const Color kInk = kUiInk;
constexpr float kRoom = kModeWindowShadowRoom;
constexpr float kPanelRadius = 24.0f;
constexpr float kWindowRadius = 30.0f;

/// A glyph over a dark drop, so it reads on any panel.
void glyph(Picture& c, const Shape& shape, const kit::paint::Paint& ink, float drop = 3.0f) {
    // One mask serves both calls, so the drop has the glyph's own outline. The shadow must come
    // first or it would darken the ink.
    const Mask mask = c.mask(shape, 6);
    c.dropShadow(mask, {.offset = {0.0f, drop}, .blur = 1.5f, .color = kInk.withAlpha(0.55f)});
    c.fill(mask, ink);
}

/// The sunken navy trough the panels slide in, with a white rim.
void drawWindow(Picture& c) {
    // The canvas is larger than the trough by kRoom on each side: 140 x 120 leaves a visible box
    // of 116 x 96, and the shadow falls in the margin.
    const Box box = c.box().inflated(-kRoom);
    const Shape trough = Shape::roundedRect(box, kWindowRadius);
    const Mask mask = c.mask(trough, static_cast<int>(kRoom));
    inkShadow(c, mask, 5.0f, 4.0f, 0.45f);
    c.fill(mask, hex("#1d2a6e").withAlpha(0.9f));
    c.innerShadow(mask, {.offset = {0.0f, 5.0f}, .blur = 3.0f, .color = hex("#0d1438").withAlpha(0.8f)});
    c.stroke(trough, 5.0f, Color::white(), Align::Inside);
}

/// One glossy panel face in two tones, rimmed lighter at the top.
void drawPanel(Picture& c, Color top, Color bottom, Color rim) {
    const Box box = c.box();
    const Shape face = Shape::roundedRect(box, kPanelRadius);
    const Mask mask = c.mask(face);
    c.fill(mask, kit::paint::vertical(box, top, bottom));
    c.innerShadow(mask, {.offset = {0.0f, -5.0f}, .blur = 2.0f, .color = bottom.withAlpha(0.9f)});
    c.gloss(mask, {.region = {0.04f, 0.05f, 0.96f, 0.45f}, .tilt = 0.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.28f), .fade = 0.95f});
    // The face fills the whole canvas, so the rim has to lie inside the outline; anything outside
    // it would be cut off.
    c.stroke(face, 3.0f, rim, Align::Inside);
}

/// A chequered flag on its pole: play the levels.
void drawFlagIcon(Picture& c) {
    glyph(c, Shape::capsule({20, 12}, {20, 86}, 5.0f), hex("#ffe36b"));
    const Box cloth{24, 14, 80, 52};
    glyph(c, Shape::rect(cloth), Color::white());
    const float cell = (cloth.x1 - cloth.x0) / 4.0f;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Skipping even sums leaves the white cloth showing there. Row 0 darkens columns 1 and
            // 3, row 1 darkens 0 and 2; a cell is 56 / 4 = 14 wide.
            if ((row + col) % 2 == 0) continue;
            const float x = cloth.x0 + static_cast<float>(col) * cell;
            const float y = cloth.y0 + static_cast<float>(row) * (cloth.y1 - cloth.y0) / 3.0f;
            c.fill(Shape::rect({x, y, x + cell, y + (cloth.y1 - cloth.y0) / 3.0f}), hex("#2a1477"));
        }
    c.fill(Shape::circle({20, 10}, 7.0f), hex("#ffae00"));
}

/// A golden padlock: survival opens later.
void drawLockIcon(Picture& c) {
    // The half ring of radius 20 around x = 48 ends at x = 28 and x = 68, where the two legs take
    // over. They run down to y = 50, past the body's top at 46, so the body painted afterwards
    // hides their ends.
    glyph(c, Shape::arc({48, 40}, 20.0f, 10.0f, 180.0f, 360.0f), hex("#c9d1e8"));
    glyph(c, Shape::line({28, 40}, {28, 50}, 10.0f), hex("#c9d1e8"));
    glyph(c, Shape::line({68, 40}, {68, 50}, 10.0f), hex("#c9d1e8"));
    const Box body{18, 46, 78, 88};
    const Shape lock = Shape::roundedRect(body, 10.0f);
    glyph(c, lock, kit::paint::vertical(body, hex("#ffe36b"), hex("#ff9a1f")), 4.0f);
    c.stroke(lock, 3.0f, hex("#b35c00"), Align::Inside);
    c.fill(Shape::circle({48, 62}, 7.0f), hex("#6b3400"));
    c.fill(Shape::line({48, 62}, {48, 76}, 6.0f), hex("#6b3400"));
}

/// A fat yellow arrow pointing towards `right` or away from it.
void drawArrow(Picture& c, bool right) {
    std::array<Vec2, 3> tip{Vec2{10, 8}, Vec2{56, 40}, Vec2{10, 72}};
    // Mirrors the points across the canvas width: at 64 wide, the tip at x = 56 moves to 8 and the
    // back edge from 10 to 54.
    if (!right)
        for (Vec2& p : tip) p.x = static_cast<float>(c.width()) - p.x;
    const Shape arrow = Shape::roundedPolygon(tip, 6.0f);
    const Mask mask = c.mask(arrow, 6);
    c.dropShadow(mask, {.offset = {0.0f, 4.0f}, .blur = 2.0f, .color = kInk.withAlpha(0.5f)});
    c.fill(mask, kit::paint::vertical(Box{0, 8, 64, 72}, hex("#fff07a"), hex("#ff9a1f")));
    c.stroke(arrow, 4.0f, Color::white(), Align::Inside);
}

void registerPanel(const std::string& path, Color top, Color bottom, Color rim) {
    // The border is the corner radius plus 6, so 30 on each side, leaving 68 x 36 of the 128 x 96
    // face to stretch. A larger radius needs a canvas that still has a middle left.
    kit::paint::registerSprite(path, 128, 96, {.border = kit::paint::uniformBorder(kPanelRadius + 6.0f)},
                               [top, bottom, rim](Picture& c) { drawPanel(c, top, bottom, rim); });
}

}  // namespace

void registerModeSwitchSprites() {
    // The border must span the shadow room as well as the corner: 12 + 30 + 6 = 48, which leaves
    // 44 x 24 to stretch.
    kit::paint::registerSprite(kModeWindowSprite, 140, 120,
                               {.border = kit::paint::uniformBorder(kRoom + kWindowRadius + 6.0f)}, drawWindow);
    registerPanel(kModeLevelPanelSprite, hex("#7b5cff"), hex("#4a2fc9"), hex("#c9bcff"));
    registerPanel(kModeSurvivalPanelSprite, hex("#ff7a3c"), hex("#d6283a"), hex("#ffd0a8"));
    registerPanel(kModeLockedPanelSprite, hex("#8f97ad"), hex("#5d6478"), hex("#c9cfdd"));
    kit::paint::registerSprite(kModeFlagIconSprite, 96, 96, {}, drawFlagIcon);
    kit::paint::registerSprite(kModeLockIconSprite, 96, 96, {}, drawLockIcon);
    kit::paint::registerSprite(kModeArrowLeftSprite, 64, 80, {}, [](Picture& c) { drawArrow(c, false); });
    kit::paint::registerSprite(kModeArrowRightSprite, 64, 80, {}, [](Picture& c) { drawArrow(c, true); });
}

}  // namespace content::ui
