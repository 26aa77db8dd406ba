/*
 * Paints a cannon's chassis and its tank tread from a CannonDesign. The chassis goes down in
 * layers: an outline shape chosen by the design gets the house finish, then shape-specific
 * details, then the design's mark, and last the outline again. Two helpers divide the marks
 * between them, one for those that run across the chassis and one for badges, and both are called
 * for every design because each ignores the other's marks. Coordinates are fixed canvas pixels
 * with y growing downwards, so later calls cover earlier ones.
 */
#include <array>
#include <vector>

#include "content/cannons/CannonPaint.h"
#include "content/cannons/CannonSprites.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Path.h"

namespace content::cannons {
namespace {

using kit::paint::Box;
using kit::paint::Shape;
using engine::Color;
using engine::Vec2;

// The chassis canvas is 240 x 150 with the chassis in kBody; its bottom edge is the pivot.
constexpr Box kBody{20.0f, 20.0f, 220.0f, 110.0f};
// Badges sit 7 pixels below the middle of kBody, which is at y = 65.
constexpr Vec2 kDecalCentre{120.0f, 72.0f};

// Picks the silhouette that the fill, the mark clip and the outline all share. kBody is 90 pixels
// high, so a radius of 45 rounds a whole side: Pill gets half-circle ends and Dome gets them only
// at the top. The Tank hull ends at y = 100, 10 pixels above the others.
Shape chassisShape(BodyShape shape) {
    switch (shape) {
    case BodyShape::Dome: return Shape::roundedRect(kBody, kit::paint::CornerRadii{45.0f, 45.0f, 16.0f, 16.0f});
    case BodyShape::Box: return Shape::roundedRect(kBody, 16.0f);
    case BodyShape::Robot: return Shape::roundedRect(kBody, kit::paint::CornerRadii{26.0f, 26.0f, 12.0f, 12.0f});
    case BodyShape::Pill: return Shape::roundedRect(kBody, 45.0f);
    case BodyShape::Tank: {
        const std::array<Vec2, 4> hull{Vec2{52, 22}, Vec2{188, 22}, Vec2{218, 100}, Vec2{22, 100}};
        return Shape::roundedPolygon(hull, 14.0f);
    }
    }
    // Reached only by a value outside the enumerators, which then looks like Box.
    return Shape::roundedRect(kBody, 16.0f);
}

void star(kit::paint::Picture& c, Vec2 at, float size, Color color) {
    c.fill(Shape::star(at, size, size * 0.48f, 5, 0.0f, 3.0f), color);
}

// Traced from the bottom tip up the left side to the notch, then back down a mirrored right side.
// A change to one curve's control points needs the mirrored change in the other, or the halves
// stop matching.
Shape heart(Vec2 at, float size) {
    kit::paint::Path p;
    p.moveTo(at + Vec2{0, size * 0.9f});
    p.cubicTo(at + Vec2{-size * 1.4f, -size * 0.1f}, at + Vec2{-size * 0.7f, -size * 1.2f}, at + Vec2{0, -size * 0.4f});
    p.cubicTo(at + Vec2{size * 0.7f, -size * 1.2f}, at + Vec2{size * 1.4f, -size * 0.1f}, at + Vec2{0, size * 0.9f});
    p.close();
    return Shape::path(p);
}

// The two tips lie 1.1 s above and below the centre, so at the badge scale of 21.6 the bolt is
// about 47 pixels tall.
Shape bolt(Vec2 at, float s) {
    const std::array<Vec2, 6> points{at + Vec2{0.25f * s, -1.1f * s}, at + Vec2{-0.7f * s, 0.15f * s},
                                     at + Vec2{-0.05f * s, 0.15f * s}, at + Vec2{-0.3f * s, 1.1f * s},
                                     at + Vec2{0.7f * s, -0.2f * s}, at + Vec2{0.05f * s, -0.2f * s}};
    return Shape::roundedPolygon(points, 2.0f);
}

// The outline runs from the lower left corner over three peaks to the lower right. Odd indices are
// the peaks and even ones the valleys and base corners, which the loop over the tips depends on.
void crown(kit::paint::Picture& c, Vec2 at, float s, Color color) {
    const std::array<Vec2, 7> points{at + Vec2{-s, 0.6f * s},  at + Vec2{-s, -0.6f * s},     at + Vec2{-0.45f * s, 0.0f},
                                     at + Vec2{0, -0.8f * s},  at + Vec2{0.45f * s, 0.0f},   at + Vec2{s, -0.6f * s},
                                     at + Vec2{s, 0.6f * s}};
    const Shape body = Shape::roundedPolygon(points, 3.0f);
    c.fill(body, color);
    c.stroke(body, 3.0f, inkOf(color), kit::paint::Align::Inside);
    // Drawn after the stroke so that the balls cover the ink at the peaks.
    for (const Vec2 tip : {points[1], points[3], points[5]}) c.fill(Shape::circle(tip, 0.16f * s), color);
}

// The jaw reaches up into the round cranium, so the two fills merge into one silhouette. The
// caller passes the chassis paint as ink, which makes the eyes, nose and teeth look like holes.
void skull(kit::paint::Picture& c, Vec2 at, float s, Color color, Color ink) {
    c.fill(Shape::circle(at + Vec2{0, -0.15f * s}, 0.85f * s), color);
    c.fill(Shape::roundedRect(Box::around(at + Vec2{0, 0.6f * s}, {0.5f * s, 0.35f * s}), 0.15f * s), color);
    c.fill(Shape::circle(at + Vec2{-0.35f * s, -0.1f * s}, 0.24f * s), ink);
    c.fill(Shape::circle(at + Vec2{0.35f * s, -0.1f * s}, 0.24f * s), ink);
    c.fill(Shape::triangle(at + Vec2{0, 0.2f * s}, at + Vec2{-0.12f * s, 0.4f * s}, at + Vec2{0.12f * s, 0.4f * s}), ink);
    for (float x : {-0.2f, 0.0f, 0.2f}) c.fill(Shape::line(at + Vec2{x * s, 0.6f * s}, at + Vec2{x * s, 0.9f * s}, 2.5f), ink);
}

/// Marks that run over the whole chassis, clipped to it.
void wideDecal(kit::paint::Picture& c, const CannonDesign& d, const kit::paint::Mask& clip) {
    c.clipped(clip, [&] {
        // Marks not listed here are left to badgeDecal. A new Decal must be added to one of the
        // two switches, since both defaults draw nothing.
        switch (d.mark) {
        case Decal::Stripes:
            c.fill(Shape::rect({0, 52, 240, 62}), d.decal);
            c.fill(Shape::rect({0, 70, 240, 76}), d.decal);
            break;
        case Decal::Chevron: {
            const std::array<Vec2, 3> v{Vec2{70, 48}, Vec2{120, 86}, Vec2{170, 48}};
            c.fill(Shape::polyline(v, 14.0f), d.decal);
            break;
        }
        case Decal::Dots:
            for (const auto& [x, y, rx, ry] : std::array<std::array<float, 4>, 6>{
                     {{48, 50, 18, 10}, {98, 88, 22, 12}, {150, 46, 16, 11}, {190, 82, 20, 10}, {128, 64, 10, 7}, {70, 92, 12, 8}}})
                c.fill(Shape::ellipse({x, y}, {rx, ry}), d.decal.withAlpha(0.8f));
            break;
        case Decal::Flame: {
            // The flame keeps its own colours and ignores d.decal. Its ellipses reach down to y =
            // 122, and the clip cuts them off at the chassis.
            const Color outer = kit::paint::hex("#ff9d2a"), inner = kit::paint::hex("#ffe14a");
            // Tongues licking up from the tread line.
            for (const float x : {78.0f, 120.0f, 162.0f}) {
                c.fill(Shape::ellipse({x, 84}, {17, 38}), outer);
                c.fill(Shape::ellipse({x, 88}, {9, 24}), inner);
            }
            break;
        }
        default: break;
        }
    });
}

/// Marks drawn as a badge in the middle of the chassis.
void badgeDecal(kit::paint::Picture& c, const CannonDesign& d, Vec2 at, float size) {
    // The factors even out the marks, whose shapes fill their nominal size differently. At size 24
    // the ring spans radii 10.8 to 19.2 around a dot of radius 6.
    switch (d.mark) {
    case Decal::Star: star(c, at, size, d.decal); break;
    case Decal::Heart: c.fill(heart(at, size * 0.85f), d.decal); break;
    case Decal::Bolt: c.fill(bolt(at, size * 0.9f), d.decal); break;
    case Decal::Crown: crown(c, at, size * 0.8f, d.decal); break;
    case Decal::Skull: skull(c, at, size * 0.85f, d.decal, d.body); break;
    case Decal::Ring:
        c.fill(Shape::ring(at, size * 0.45f, size * 0.8f), d.decal);
        c.fill(Shape::circle(at, size * 0.25f), d.decal);
        break;
    default: break;
    }
}

// The centres lie 14 pixels in from each side of kBody. The highlight is shifted up and to the
// left to suggest light from there.
void rivets(kit::paint::Picture& c, Color color) {
    for (const float x : {34.0f, 206.0f})
        for (const float y : {34.0f, 96.0f}) {
            c.fill(Shape::circle({x, y}, 4.5f), kit::paint::shade(color, 0.3f));
            c.fill(Shape::circle({x - 1, y - 1}, 2.0f), kit::paint::lighten(color, 0.5f));
        }
}

/// The robot's face: a dark screen with two glowing eyes and a smile.
void robotFace(kit::paint::Picture& c, const CannonDesign& d) {
    const Box screen{78, 44, 162, 96};
    const Shape panel = Shape::roundedRect(screen, 14.0f);
    c.fill(panel, kit::paint::hex("#24263a"));
    c.innerShadow(c.mask(panel, 6), {.offset = {0, 4}, .blur = 3, .color = Color::black().withAlpha(0.5f)});
    for (const float x : {102.0f, 138.0f}) {
        const Shape eye = Shape::roundedRect(Box::around({x, 64}, {7, 10}), 7.0f);
        // The glow goes under the eye, so the eye itself stays crisp.
        c.outerGlow(c.mask(eye, 10), {.blur = 4.0f, .color = d.decal, .strength = 0.8f});
        c.fill(eye, kit::paint::lighten(d.decal, 0.4f));
    }
    c.fill(Shape::arc({120, 76}, 10.0f, 3.5f, 30.0f, 150.0f), d.decal);
}

}  // namespace

// The order of the calls is the stacking order, so moving one changes what is hidden.
void drawBody(kit::paint::Picture& c, const CannonDesign& d) {
    const Shape chassis = chassisShape(d.shape);
    paintPart(c, chassis, d.body, true, 6.0f);
    // Shrinking by the outline's width of 6 keeps the wide marks inside the inked edge.
    const kit::paint::Mask clip = c.mask(chassis.expanded(-6.0f));
    if (d.shape == BodyShape::Box) {
        c.fill(Shape::rect({20, 96, 220, 110}), kit::paint::shade(d.body, 0.25f), 0.8f);
        rivets(c, d.body);
    }
    wideDecal(c, d, clip);
    if (d.shape == BodyShape::Robot) {
        // The face comes after the wide marks and covers them where they cross the screen. The
        // badge is repeated at half size on both cheeks, spanning x = 36 to 60 and 180 to 204,
        // clear of the screen at 78 to 162.
        robotFace(c, d);
        badgeDecal(c, d, {48, 62}, 12.0f);
        badgeDecal(c, d, {192, 62}, 12.0f);
    } else {
        badgeDecal(c, d, kDecalCentre, 24.0f);
    }
    // The outline is repeated because the shaded strip of the Box shape is not clipped and paints
    // over the first one.
    c.stroke(chassis, 6.0f, inkOf(d.body), kit::paint::Align::Inside);
}

void drawTread(kit::paint::Picture& c, const CannonDesign& d) {
    // Picture 240 x 80; the tread's bottom (y = 70) lies on the ground.
    const Shape belt = Shape::capsule({50, 40}, {190, 40}, 30.0f);
    const Color rubber = kit::paint::hex("#34364a");
    paintPart(c, belt, rubber, false, 5.0f);
    // Shares the belt's axis with a radius 10 pixels smaller, leaving an even band of rubber
    // around it.
    c.fill(Shape::capsule({50, 40}, {190, 40}, 20.0f), kit::paint::shade(d.accent, 0.55f));
    for (int i = 0; i < 14; ++i) {
        const float x = 46.0f + 12.0f * static_cast<float>(i);
        // The grips are centred 3 pixels inside the belt's edges at y = 10 and y = 70, and come
        // last so that they show over the outline.
        c.fill(Shape::roundedRect(Box::around({x, 13}, {3.0f, 3.0f}), 1.5f), kit::paint::lighten(rubber, 0.25f));
        c.fill(Shape::roundedRect(Box::around({x, 67}, {3.0f, 3.0f}), 1.5f), kit::paint::lighten(rubber, 0.25f));
    }
}

}  // namespace content::cannons
