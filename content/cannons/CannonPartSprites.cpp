/*
 * Paints the parts that go around the chassis: barrels, wheel, turret, left arm, ground shadow and
 * muzzle flash. Each public function draws one picture, with details taken from the CannonDesign
 * where it receives one. The barrel picture is measured from its canvas size, while the others use
 * fixed pixel positions and need a canvas that matches them. Most solid pieces go through
 * paintPart or paintTube, and overlapping pieces are drawn from back to front.
 */
#include <array>
#include <cmath>

#include "content/cannons/CannonLayout.h"
#include "content/cannons/CannonPaint.h"
#include "content/cannons/CannonSprites.h"
#include "content/kit/paint/Palette.h"

namespace content::cannons {
namespace {

using kit::paint::Box;
using kit::paint::Shape;
using engine::Color;
using engine::Vec2;

constexpr float kBarrelBaseMargin = 14.0f;  // pixels below the barrels' pivot, hidden in the turret

/// One gun tube from its base up to its tip, with a muzzle ring and a band.
void tube(kit::paint::Picture& c, const CannonDesign& d, float x, float tipY, float baseY, float width,
          float turnDegrees = 0.0f, float shading = 0.0f) {
    const Color metal = kit::paint::shade(d.metal, shading);
    const Vec2 pivot{x, baseY};
    // Everything turns about the foot of the tube, so the band and muzzle ring stay in line with
    // it when it is tilted.
    const auto turned = [&](const Shape& s) { return s.rotated(turnDegrees, pivot); };
    const float half = width * 0.5f;
    paintTube(c, turned(Shape::roundedRect({x - half, tipY, x + half, baseY}, 7.0f)), metal);
    // The band sits 55 percent of the way from tip to base, 55 pixels below the tip of a 100 pixel
    // tube.
    const float bandY = tipY + (baseY - tipY) * 0.55f;
    paintPart(c, turned(Shape::roundedRect({x - half - 2, bandY, x + half + 2, bandY + 8}, 4.0f)), kit::paint::shade(metal, 0.2f),
              false, 3.0f);
    // The ring is 6 pixels wider on each side and starts 4 above the tip, so it hides the tube's
    // end.
    paintPart(c, turned(Shape::roundedRect({x - half - 6, tipY - 4, x + half + 6, tipY + 17}, 7.0f)), d.accent, true, 4.0f);
}

void gatling(kit::paint::Picture& c, const CannonDesign& d, float cx, float tipY, float baseY, bool spinFrame) {
    // Four tubes side by side; the spin frame moves the lit tube one place over, which reads as
    // turning when the frames alternate.
    constexpr std::array<float, 4> offsets{-24.0f, -8.0f, 8.0f, 24.0f};
    const Color lit = kit::paint::lighten(d.metal, 0.15f), dim = kit::paint::shade(d.metal, 0.25f);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // The normal frame lights tubes 0 and 2, the spin frame tubes 1 and 3.
        const bool bright = (i % 2 == 0) != spinFrame;
        const float x = cx + offsets[i];
        paintTube(c, Shape::roundedRect({x - 7, tipY + 4, x + 7, baseY}, 6.0f), bright ? lit : dim, 3.0f);
    }
    for (const float y : {tipY, tipY + (baseY - tipY) * 0.45f}) {
        const Shape clamp = Shape::roundedRect({cx - 36, y - 2, cx + 36, y + 14}, 7.0f);
        paintPart(c, clamp, d.accent, true, 4.0f);
        // The dot jumps from one side of the clamp to the other, which adds to the impression of
        // turning.
        c.fill(Shape::circle({cx + (spinFrame ? 14.0f : -14.0f), y + 6}, 3.0f), d.decal);
    }
}

void bigBore(kit::paint::Picture& c, const CannonDesign& d, float cx, float tipY, float baseY) {
    // One fat mortar tube, its open mouth seen a little from above.
    paintTube(c, Shape::roundedRect({cx - 28, tipY + 6, cx + 28, baseY}, 12.0f), d.metal, 5.0f);
    const float bandY = tipY + (baseY - tipY) * 0.55f;
    paintPart(c, Shape::roundedRect({cx - 31, bandY, cx + 31, bandY + 10}, 5.0f), kit::paint::shade(d.metal, 0.2f), false, 3.5f);
    paintPart(c, Shape::roundedRect({cx - 38, tipY - 6, cx + 38, tipY + 20}, 12.0f), d.accent, true, 5.0f);
    c.fill(Shape::ellipse({cx, tipY + 2}, {27, 6}), inkOf(d.accent));
}

}  // namespace

// Only the Gatling barrel looks at spinFrame; the other kinds come out the same for both values.
void drawBarrel(kit::paint::Picture& c, const CannonDesign& d, bool spinFrame) {
    const float cx = static_cast<float>(c.width()) * 0.5f;
    const float baseY = static_cast<float>(c.height()) - kBarrelBaseMargin;
    // Converts world units to pixels and measures upwards from the pivot: a length of 0.50 puts
    // the tip 100 pixels above baseY. The canvas must leave room for that. The longest design,
    // 0.52, needs 14 + 104 pixels and 4 more for its muzzle ring.
    const float tipY = baseY - d.barrelLength * layout::kPixelsPerUnit;
    switch (d.barrel) {
    case BarrelKind::Single: tube(c, d, cx, tipY, baseY, 50.0f); break;
    case BarrelKind::Twin:
        // The muzzle rings overlap by 4 pixels in the middle, where the right one lies on top.
        tube(c, d, cx - 20, tipY, baseY, 32.0f);
        tube(c, d, cx + 20, tipY, baseY, 32.0f);
        break;
    case BarrelKind::Triple:
        // The side tubes are shorter, darker and tilted by opposite angles. They go first so that
        // the centre tube covers them where they meet at the base.
        tube(c, d, cx - 22, tipY + 18, baseY, 26.0f, -16.0f, 0.15f);
        tube(c, d, cx + 22, tipY + 18, baseY, 26.0f, 16.0f, 0.15f);
        tube(c, d, cx, tipY, baseY, 32.0f);
        break;
    case BarrelKind::Gatling: gatling(c, d, cx, tipY, baseY, spinFrame); break;
    case BarrelKind::Wide: bigBore(c, d, cx, tipY, baseY); break;
    case BarrelKind::Quad:
        // The outer pair is darker and 30 pixels shorter, and is drawn first so that the rings and
        // bands of the inner pair overlap it.
        for (const float x : {-38.0f, 38.0f}) tube(c, d, cx + x, tipY + 30, baseY, 24.0f, 0.0f, 0.2f);
        for (const float x : {-13.0f, 13.0f}) tube(c, d, cx + x, tipY, baseY, 26.0f);
        break;
    }
}

// The radius of 30 pixels matches kWheelRadius, 0.15 units at 200 pixels per unit.
void drawWheel(kit::paint::Picture& c, const CannonDesign& d) {
    const Vec2 centre{36, 36};
    const Color tyre = kit::paint::hex("#2f3146");
    paintPart(c, Shape::circle(centre, 30.0f), tyre, false, 4.0f);
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees close the circle. The marks end at radius 29, just inside the
        // tyre's edge.
        const Vec2 dir = kit::paint::direction(30.0f * static_cast<float>(i));
        c.fill(Shape::line(centre + dir * 24.0f, centre + dir * 29.0f, 4.0f), kit::paint::lighten(tyre, 0.18f));
    }
    paintPart(c, Shape::circle(centre, 18.0f), d.accent, true, 3.5f);
    // Subtracting 90 degrees puts the first of the five bolts at the top.
    for (int i = 0; i < 5; ++i)
        c.fill(Shape::circle(centre + kit::paint::direction(72.0f * static_cast<float>(i) - 90.0f) * 10.5f, 3.0f), inkOf(d.accent));
    c.fill(Shape::circle(centre, 5.0f), kit::paint::shade(d.accent, 0.45f));
}

void drawTurret(kit::paint::Picture& c, const CannonDesign& d) {
    const bool square = d.shape == BodyShape::Box || d.shape == BodyShape::Tank;
    const Box dome{17, 16, 113, 70};
    // The box is 96 pixels wide, so a radius of 48 leaves almost no flat top, while 22 keeps the
    // boxier look of the Box and Tank chassis.
    const Shape turret = square ? Shape::roundedRect(dome, kit::paint::CornerRadii{22, 22, 8, 8})
                                : Shape::roundedRect(dome, kit::paint::CornerRadii{48, 48, 8, 8});
    paintPart(c, turret, d.accent, true, 5.0f);
    c.fill(Shape::roundedRect({23, 55, 107, 64}, 4.5f), kit::paint::shade(d.accent, 0.3f), 0.75f);
    for (const float x : {34.0f, 96.0f}) {
        c.fill(Shape::circle({x, 46}, 4.0f), kit::paint::shade(d.accent, 0.35f));
        c.fill(Shape::circle({x - 1, 45}, 1.8f), kit::paint::lighten(d.accent, 0.6f));
    }
    if (d.shape == BodyShape::Robot) {  // an antenna light on the robot's head
        c.fill(Shape::line({88, 24}, {98, 6}, 4.0f), inkOf(d.accent));
        // The lamp comes after the antenna line and its glow, hiding the line's end.
        c.outerGlow(c.mask(Shape::circle({98, 7}, 5.0f), 8), {.blur = 3.0f, .color = d.decal});
        c.fill(Shape::circle({98, 7}, 5.0f), d.decal);
    }
}

void drawArm(kit::paint::Picture& c, const CannonDesign& d) {
    // The left arm on a 100 x 110 canvas; its emitter point (the arm bone) is at (50, 36) and the
    // chassis lies to the right, where the strut goes in behind it.
    const Color strut = kit::paint::shade(d.body, 0.35f);
    // The wide ink line under the narrower one leaves a 3.5 pixel outline on each side. With the
    // arm 116 pixels from the cannon's centre and the chassis edge at 100, the strut's end at x =
    // 98 reaches 32 pixels past that edge.
    c.fill(Shape::line({50, 74}, {98, 70}, 16.0f), inkOf(d.body));
    c.fill(Shape::line({50, 74}, {98, 70}, 9.0f), strut);
    switch (d.arms) {
    case ArmKind::Ornament:
        // The stalk is drawn first so that the ball and the bulb cover both its ends. The bulb is
        // centred on the emitter point.
        c.fill(Shape::line({50, 70}, {50, 40}, 5.0f), inkOf(d.accent));
        paintPart(c, Shape::circle({50, 74}, 16.0f), d.accent, true, 4.0f);
        c.fill(Shape::circle({50, 74}, 5.5f), inkOf(d.accent));
        paintPart(c, Shape::circle({50, 36}, 8.0f), d.decal, true, 3.0f);
        break;
    case ArmKind::Rockets:
        for (const float x : {37.0f, 63.0f}) {
            // The pod painted after the rockets hides their lower ends. The noses reach up to y =
            // 29, and kRocketY puts the launch points at 36 - 14 = 22, just above them.
            paintPart(c, Shape::roundedRect({x - 10, 42, x + 10, 80}, 5.0f), kit::paint::hex("#f4f6fb"), true, 3.5f);
            paintPart(c, Shape::ellipse({x, 44}, {10, 15}), kit::paint::hex("#ff4d5e"), true, 3.5f);
        }
        paintPart(c, Shape::roundedRect({22, 62, 78, 104}, 10.0f), d.accent, true, 5.0f);
        c.fill(Shape::roundedRect({30, 76, 70, 83}, 3.5f), inkOf(d.accent), 0.7f);
        c.fill(Shape::roundedRect({30, 88, 70, 95}, 3.5f), inkOf(d.accent), 0.7f);
        break;
    case ArmKind::Laser: {
        paintPart(c, Shape::roundedRect({33, 42, 67, 102}, 15.0f), d.accent, true, 4.5f);
        c.fill(Shape::roundedRect({38, 68, 62, 74}, 3.0f), inkOf(d.accent), 0.8f);
        c.fill(Shape::roundedRect({38, 82, 62, 88}, 3.0f), inkOf(d.accent), 0.8f);
        const Shape lens = Shape::circle({50, 38}, 13.0f);
        // The glow is laid down before the lens, so it shows only around it and over the top of
        // the pod.
        c.outerGlow(c.mask(lens, 14), {.blur = 6.0f, .color = d.decal, .strength = 1.0f});
        paintPart(c, lens, d.decal, true, 3.5f);
        c.fill(Shape::circle({50, 38}, 5.0f), Color::white());
        break;
    }
    }
}

void drawGroundShadow(kit::paint::Picture& c) {
    // The oval is 208 pixels wide, slightly more than the 200 pixel chassis, and blurring its mask
    // softens the edge before the colour goes on.
    const kit::paint::Mask oval = c.mask(Shape::ellipse({120, 24}, {104, 12}), 20);
    c.fill(oval.blurred(5.0f), Color{0.1f, 0.05f, 0.25f, 0.3f});
}

void drawFlash(kit::paint::Picture& c, const CannonDesign& d) {
    const Vec2 centre{45, 50};
    const Shape burst = Shape::star(centre, 38.0f, 17.0f, 8, 0.0f, 4.0f);
    // Mixing in some of the accent tints the glow to suit the cannon, while both stars keep fixed
    // colours.
    c.outerGlow(c.mask(burst, 16), {.blur = 7.0f, .color = kit::paint::mix(kit::paint::hex("#ffd23f"), d.accent, 0.3f)});
    c.fill(burst, kit::paint::hex("#ffe45c"));
    // Eight points are 45 degrees apart, so a turn of 22.5 sets the inner star's points between
    // those of the outer one.
    c.fill(Shape::star(centre, 22.0f, 11.0f, 8, 22.5f, 3.0f), kit::paint::hex("#fffbe6"));
}

}  // namespace content::cannons
