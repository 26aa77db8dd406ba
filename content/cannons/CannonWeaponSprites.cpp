/*
 * Paints the rocket picture from simple shapes and registers it under kRocketArt, at the same
 * pixels per unit as the cannon parts. The shapes go down from back to front, so the order of the
 * calls decides what covers what.
 */
#include <array>

#include "content/cannons/CannonLayout.h"
#include "content/cannons/CannonPaint.h"
#include "content/cannons/CannonWeapons.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"

namespace content::cannons {

void registerRocketSprite();

namespace {

using kit::paint::Shape;
using engine::Color;
using engine::Vec2;

constexpr int kRocketWidth = 48, kRocketHeight = 124;

/// Nose up: a white tube with a red cone and fins, and the exhaust flame glowing below it.
void drawRocket(kit::paint::Picture& c) {
    const Color red = kit::paint::hex("#ff4d5e");
    // Spans y 87 to 121, so its top edge is hidden once the tube, which ends at 88, is painted
    // over it.
    const Shape flame = Shape::ellipse({24, 104}, {8, 17});
    c.outerGlow(c.mask(flame, 12), {.blur = 6.0f, .color = kit::paint::hex("#ff9a2a"), .strength = 1.0f});
    c.fill(flame, kit::paint::hex("#ffb020"));
    c.fill(Shape::ellipse({24, 100}, {4, 10}), kit::paint::hex("#fff6cc"));
    const std::array<Vec2, 3> leftFin{Vec2{14, 62}, Vec2{3, 90}, Vec2{15, 86}};
    // The left fin mirrored about x = 24: 14 becomes 34 and 3 becomes 45.
    const std::array<Vec2, 3> rightFin{Vec2{34, 62}, Vec2{45, 90}, Vec2{33, 86}};
    paintPart(c, Shape::roundedPolygon(leftFin, 2.0f), red, false, 3.0f);
    paintPart(c, Shape::roundedPolygon(rightFin, 2.0f), red, false, 3.0f);
    paintTube(c, Shape::roundedRect({14, 30, 34, 88}, 6.0f), kit::paint::hex("#f4f6fb"), 3.0f);
    c.fill(Shape::roundedRect({14, 66, 34, 72}, 2.0f), kit::paint::hex("#3b3f58"));
    // Its base at y = 36 overlaps the tube's top at 30, which hides the seam.
    const std::array<Vec2, 5> nose{Vec2{14, 36}, Vec2{15, 24}, Vec2{24, 5}, Vec2{33, 24}, Vec2{34, 36}};
    paintPart(c, Shape::roundedPolygon(nose, 3.0f), red, true, 3.0f);
    c.fill(Shape::circle({24, 48}, 4.0f), kit::paint::hex("#5ce1e6"));
}

}  // namespace

void registerRocketSprite() {
    const kit::paint::SpriteOptions options{.pivot = {0.5f, 0.5f}, .pixelsPerUnit = layout::kPixelsPerUnit};
    kit::paint::registerSprite(kRocketArt, kRocketWidth, kRocketHeight, options, drawRocket);
}

}  // namespace content::cannons
