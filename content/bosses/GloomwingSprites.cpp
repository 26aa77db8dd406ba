/*
 * Paints the imp's parts on separate canvases and registers them with the pivots their bones use.
 * Round parts take their size from the layout and centre themselves on the canvas, while wing,
 * horn, foot, mouths and hatch are laid out in fixed pixels that belong to the canvas sizes given
 * in registerGloomwingSprites. Parts are painted from back to front, with details clipped to a
 * mask where they would spill over. Pictures that replace or cover one another share canvas and
 * pivot, or at least a centre, so nothing jumps when they change.
 */
#include <array>

#include "content/bosses/BossLayout.h"
#include "content/bosses/BossSprites.h"
#include "content/cannons/CannonPaint.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Path.h"

// Gloomwing: a round purple imp with one huge yellow eye, bat wings, cream horns and a bomb
// hatch under its belly.
namespace content::bosses::detail {
namespace {

using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Picture;
using kit::paint::Shape;
using engine::Color;
using engine::Vec2;
namespace L = layout;

// Besides the body this colours the feet, the wing root, the eye socket and the brow, and the ink
// round eye and mouth is derived from it, so a change here recolours them together.
const Color kHide = hex("#8e55e6");
const Color kBelly = hex("#c9a2ff");
const Color kMembrane = hex("#5d2fa8");
const Color kBoneCream = hex("#ffe6b3");
const Color kIris = hex("#ffc928");
const Color kMouthInside = hex("#6e1030");
const Color kSteel = hex("#7d86a8");
const Color kWarning = hex("#ff3d3d");

Color inkOf(Color c) { return cannons::inkOf(c); }

void drawBody(Picture& c) {
    const Vec2 centre{c.width() * 0.5f, c.height() * 0.5f};
    const float r = px(L::kWingBodyRadius);
    const Shape body = Shape::circle(centre, r);
    cannons::paintPart(c, body, kHide, true, 0.0f);
    const kit::paint::Mask inside = c.mask(body.expanded(-4.0f));
    c.clipped(inside, [&] {
        // Centred 0.62 r down and 0.5 r tall to either side, the patch would reach 1.12 r and hang
        // out of the body; the clip trims it. The outline goes on last and covers the trimmed
        // edge.
        c.fill(Shape::ellipse(centre + Vec2{0.0f, r * 0.62f}, {r * 0.72f, r * 0.5f}), kBelly, 0.85f);
        // Darker freckles over the back, fewer on the belly.
        for (const auto& [x, y, s] : std::array<std::array<float, 3>, 7>{
                 {{-0.62f, -0.52f, 0.1f}, {-0.78f, -0.1f, 0.07f}, {0.66f, -0.46f, 0.11f}, {0.8f, 0.0f, 0.06f},
                  {-0.35f, -0.82f, 0.06f}, {0.3f, -0.84f, 0.07f}, {-0.7f, 0.38f, 0.05f}}})
            c.fill(Shape::circle(centre + Vec2{x, y} * r, s * r), kit::paint::shade(kHide, 0.3f), 0.8f);
    });
    c.gloss(c.mask(body), {.region = {0.14f, 0.05f, 0.7f, 0.36f}, .tilt = -18.0f, .color = Color::white().withAlpha(0.45f)});
    c.stroke(body, 7.0f, inkOf(kHide), kit::paint::Align::Inside);
}

/// The right wing, its root at the pivot: three fingers fanning out with scalloped membrane.
void drawWing(Picture& c) {
    // The same point as the Wing pivot in registerGloomwingSprites. If one moves without the
    // other, the wing turns about a spot beside its root.
    const Vec2 root{22.0f, 150.0f};
    const std::array<Vec2, 3> tips{Vec2{262.0f, 26.0f}, Vec2{290.0f, 120.0f}, Vec2{236.0f, 214.0f}};
    kit::paint::Path p;
    p.moveTo(root + Vec2{0.0f, -34.0f});
    p.quadTo({130.0f, 18.0f}, tips[0]);
    // The control points are pulled in towards the root, which scoops the edge between two
    // fingers: here it passes x 256 halfway, where a straight line would pass 276.
    p.quadTo({236.0f, 84.0f}, tips[1]);
    p.quadTo({226.0f, 160.0f}, tips[2]);
    p.quadTo({150.0f, 180.0f}, root + Vec2{0.0f, 30.0f});
    p.close();
    const Shape membrane = Shape::path(p);
    cannons::paintPart(c, membrane, kMembrane, false, 0.0f);
    for (const Vec2 tip : tips) c.fill(Shape::line(root, tip, 9.0f), kit::paint::lighten(kMembrane, 0.25f));
    c.stroke(membrane, 6.0f, inkOf(kMembrane), kit::paint::Align::Inside);
    for (const Vec2 tip : tips) {
        c.fill(Shape::circle(tip, 9.0f), kBoneCream);
        c.stroke(Shape::circle(tip, 9.0f), 3.0f, inkOf(kBoneCream));
    }
    // Comes last, to cover the place where the three fingers meet and the membrane's outline runs
    // by.
    c.fill(Shape::circle(root, 20.0f), kHide);
    c.stroke(Shape::circle(root, 20.0f), 5.0f, inkOf(kHide), kit::paint::Align::Inside);
}

/// A horn curling outwards (to the right) from its base at the pivot.
void drawHorn(Picture& c) {
    kit::paint::Path p;
    // The base spans x 18 to 72 at y 132. The registered pivot (45, 126) is its middle, 6 pixels
    // up, so the foot of the horn reaches a little past the bone's origin.
    p.moveTo({18.0f, 132.0f});
    p.cubicTo({14.0f, 80.0f}, {40.0f, 30.0f}, {84.0f, 8.0f});
    p.cubicTo({66.0f, 44.0f}, {66.0f, 90.0f}, {72.0f, 132.0f});
    p.close();
    const Shape horn = Shape::path(p);
    cannons::paintPart(c, horn, kBoneCream, true, 0.0f);
    c.clipped(c.mask(horn), [&] {
        // The ridges are drawn across the canvas, rising 16 pixels to the right, and the clip cuts
        // them to the horn's width.
        for (const float y : {104.0f, 78.0f, 54.0f})
            c.fill(Shape::line({0.0f, y}, {100.0f, y - 16.0f}, 4.0f), kit::paint::shade(kBoneCream, 0.25f));
    });
    c.stroke(horn, 5.0f, inkOf(kBoneCream), kit::paint::Align::Inside);
}

/// A stubby foot hanging from the pivot, with three claws.
void drawFoot(Picture& c) {
    // The capsule's upper end point is the pivot, so the foot swings from the top of the leg.
    const Shape leg = Shape::capsule({40.0f, 10.0f}, {40.0f, 60.0f}, 16.0f);
    cannons::paintPart(c, leg, kHide, false, 5.0f);
    for (const float x : {24.0f, 40.0f, 56.0f}) {
        const Shape claw = Shape::triangle({x - 7.0f, 68.0f}, {x + 7.0f, 68.0f}, {x, 88.0f});
        c.fill(claw.expanded(2.0f), inkOf(kBoneCream));
        c.fill(claw, kBoneCream);
    }
}

void drawSocket(Picture& c, Vec2 centre, float r) {
    // Shared by the open and the shut eye, which gives both the same rim. At 1.12 r it stays
    // inside the canvas, which reaches 1.2 r plus 6 pixels from the centre.
    const Shape socket = Shape::circle(centre, r * 1.12f);
    c.fill(socket, kit::paint::shade(kHide, 0.35f));
    c.innerShadow(c.mask(socket, 8), {.offset = {0.0f, 5.0f}, .blur = 4.0f, .color = Color::black().withAlpha(0.45f)});
}

void drawEye(Picture& c) {
    const Vec2 centre{c.width() * 0.5f, c.height() * 0.5f};
    const float r = px(L::kWingEyeRadius);
    drawSocket(c, centre, r);
    const Shape white = Shape::circle(centre, r);
    c.fill(white, kit::paint::radial(centre - Vec2{r * 0.3f, r * 0.35f}, r * 1.5f,
                                     {{0.0f, Color::white()}, {0.7f, hex("#f4f0ff")}, {1.0f, hex("#cfc4ea")}}));
    const Vec2 iris = centre + Vec2{0.0f, r * 0.08f};
    const Shape irisShape = Shape::circle(iris, r * 0.66f);
    c.fill(irisShape, kit::paint::radial(iris, r * 0.66f, {{0.0f, hex("#fff3a0")}, {0.55f, kIris}, {1.0f, hex("#ff7b1c")}}));
    c.stroke(irisShape, 4.0f, hex("#b8420e"), kit::paint::Align::Inside);
    c.fill(Shape::ellipse(iris, {r * 0.16f, r * 0.5f}), hex("#1e1030"));
    c.fill(Shape::circle(iris + Vec2{-r * 0.3f, -r * 0.32f}, r * 0.16f), Color::white(), 0.95f);
    c.fill(Shape::circle(iris + Vec2{r * 0.26f, r * 0.28f}, r * 0.07f), Color::white(), 0.8f);
    // A heavy brow over the top of the eye: the creature glares.
    const kit::paint::Mask eyeArea = c.mask(white);
    c.clipped(eyeArea, [&] {
        // The lid's lower edge slopes from -0.62 r to -0.5 r, passing -0.56 r in the middle, while
        // the iris begins at -0.58 r, so it just cuts the top of the iris. Its other sides lie
        // outside the white and are clipped away.
        const std::array<Vec2, 4> lid{centre + Vec2{-r * 1.2f, -r * 1.2f}, centre + Vec2{r * 1.2f, -r * 1.2f},
                                      centre + Vec2{r * 1.2f, -r * 0.5f}, centre + Vec2{-r * 1.2f, -r * 0.62f}};
        c.fill(Shape::polygon(lid), kit::paint::shade(kHide, 0.15f));
    });
    c.stroke(white, 6.0f, inkOf(kHide));
    // Drawn outside the clip on purpose of shape: the brow's ends stand 0.05 r beyond the white on
    // both sides.
    c.fill(Shape::line(centre + Vec2{-r * 1.05f, -r * 0.66f}, centre + Vec2{r * 1.05f, -r * 0.5f}, 10.0f), inkOf(kHide));
}

/// The dead eye: closed, crossed out.
void drawEyeShut(Picture& c) {
    const Vec2 centre{c.width() * 0.5f, c.height() * 0.5f};
    const float r = px(L::kWingEyeRadius);
    drawSocket(c, centre, r);
    const float k = r * 0.55f;
    for (const float s : {1.0f, -1.0f})
        c.fill(Shape::line(centre + Vec2{-k, -k * s}, centre + Vec2{k, k * s}, 14.0f), hex("#1e1030"));
}

// A pair of fangs, spread pixels to either side of the middle, with tips 24 pixels from y:
// downwards for dir 1, upwards for -1.
void fangs(Picture& c, float y, float dir, float spread) {
    for (const float x : {-spread, spread}) {
        const Vec2 at{c.width() * 0.5f + x, y};
        const Shape fang = Shape::triangle(at + Vec2{-11.0f, 0.0f}, at + Vec2{11.0f, 0.0f}, at + Vec2{0.0f, 24.0f * dir});
        c.fill(fang.expanded(2.5f), inkOf(kHide));
        c.fill(fang, Color::white());
    }
}

void drawMouth(Picture& c) {
    const float cx = c.width() * 0.5f;
    kit::paint::Path p;
    p.moveTo({cx - 78.0f, 34.0f});
    p.quadTo({cx, 56.0f}, {cx + 78.0f, 34.0f});
    // The corners at 34 are higher than the middle, where the lips pass 45 and 65, so the mouth
    // curves into a grin. The fangs are not clipped and their tips at 70 hang over the lower lip.
    p.quadTo({cx, 96.0f}, {cx - 78.0f, 34.0f});
    p.close();
    const Shape mouth = Shape::path(p);
    c.fill(mouth.expanded(5.0f), inkOf(kHide));
    c.fill(mouth, kMouthInside);
    fangs(c, 46.0f, 1.0f, 38.0f);
}

void drawMouthOpen(Picture& c) {
    const Vec2 centre{c.width() * 0.5f, 56.0f};
    const Shape mouth = Shape::ellipse(centre, {70.0f, 42.0f});
    c.fill(mouth.expanded(5.0f), inkOf(kHide));
    c.fill(mouth, kMouthInside);
    // The tongue's ellipse reaches y 114, below both the mouth's edge at 98 and the canvas, so it
    // is cut to the mouth.
    c.clipped(c.mask(mouth), [&] { c.fill(Shape::ellipse(centre + Vec2{0.0f, 36.0f}, {40.0f, 22.0f}), hex("#ff5f7e")); });
    fangs(c, 18.0f, 1.0f, 34.0f);
    // The lower pair stands closer together than the upper one. Its tips end at 70 and the upper
    // ones at 42, which keeps 28 pixels of open mouth between them.
    fangs(c, 94.0f, -1.0f, 22.0f);
}

/// The bomb port under the belly: a steel collar with a warning ring round a dark opening.
void drawHatch(Picture& c) {
    const Box collar = Box::around({c.width() * 0.5f, 36.0f}, {56.0f, 24.0f});
    cannons::paintPart(c, Shape::roundedRect(collar, 16.0f), kSteel, true, 5.0f);
    const Shape ring = Shape::ellipse(collar.center() + Vec2{0.0f, 6.0f}, {38.0f, 13.0f});
    c.fill(ring, kWarning);
    // The opening lies one pixel lower than the ring, which makes the red band 6 pixels thick
    // above and 4 below, as if seen slightly from above.
    c.fill(Shape::ellipse(collar.center() + Vec2{0.0f, 7.0f}, {28.0f, 8.0f}), hex("#14101f"));
    for (const float x : {-44.0f, 44.0f}) c.fill(Shape::circle(collar.center() + Vec2{x, -6.0f}, 4.0f), kit::paint::shade(kSteel, 0.4f));
}

/// Drawn over the eye and invisible at rest: the eye blazes when the boss is hit.
void drawEyeGlow(Picture& c) {
    const Vec2 centre{c.width() * 0.5f, c.height() * 0.5f};
    // The glow fills its canvas, 1.6 times the eye's radius, and fades to nothing at the rim, so
    // no edge shows around the eye.
    const float r = c.width() * 0.5f;
    c.fill(Shape::circle(centre, r), kit::paint::radial(centre, r,
                                                        {{0.0f, Color::white()},
                                                         {0.3f, hex("#fffbd8")},
                                                         {0.5f, hex("#ffe45a").withAlpha(0.85f)},
                                                         {1.0f, hex("#ffb02a").withAlpha(0.0f)}}));
}

/// The body in white, for the hit flash.
void drawFlash(Picture& c) {
    c.fill(Shape::circle({c.width() * 0.5f, c.height() * 0.5f}, px(L::kWingBodyRadius)), Color::white());
}

}  // namespace

void registerGloomwingSprites() {
    const int body = static_cast<int>(px(L::kWingBodyRadius) * 2.0f) + 36;
    const int eye = static_cast<int>(px(L::kWingEyeRadius) * 2.4f) + 12;
    const int glow = static_cast<int>(px(L::kWingEyeRadius) * 3.2f);
    // Takes the side after it was cut to whole pixels, the same width the drawing functions halve,
    // so pivot and painted centre agree whatever the layout's radius.
    const auto half = [](int side) { return Vec2{side * 0.5f, side * 0.5f}; };
    registerPart(kGloomwing, {"Body", body, body, half(body), drawBody});
    registerPart(kGloomwing, {"Wing", 310, 240, {22.0f, 150.0f}, drawWing});
    registerPart(kGloomwing, {"Horn", 96, 140, {45.0f, 126.0f}, drawHorn});
    registerPart(kGloomwing, {"Foot", 80, 96, {40.0f, 10.0f}, drawFoot});
    registerPart(kGloomwing, {"Eye", eye, eye, half(eye), drawEye});
    registerPart(kGloomwing, {"EyeShut", eye, eye, half(eye), drawEyeShut});
    registerPart(kGloomwing, {"Mouth", 200, 110, {100.0f, 55.0f}, drawMouth});
    registerPart(kGloomwing, {"MouthOpen", 200, 110, {100.0f, 55.0f}, drawMouthOpen});
    registerPart(kGloomwing, {"Hatch", 140, 72, {70.0f, 24.0f}, drawHatch});
    registerPart(kGloomwing, {"EyeGlow", glow, glow, half(glow), drawEyeGlow});
    registerPart(kGloomwing, {"Flash", body, body, half(body), drawFlash});
}

}  // namespace content::bosses::detail
