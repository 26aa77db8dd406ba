/*
 * Paints the crab's parts on separate canvases, so that they can move against one another, and
 * registers them with the bone's origin marked on the canvas. Drawing is in canvas pixels with y
 * down; the arm, pincer and leg functions place their points in layout units with y up, measured
 * from the pivot. Later paint covers earlier paint, so the order of calls decides what lies in
 * front. Several sizes and pivots in registerCragmawSprites repeat numbers from the drawing
 * functions and have to change together with them.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "content/bosses/BossLayout.h"
#include "content/bosses/BossSprites.h"
#include "content/cannons/CannonPaint.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Path.h"

// Cragmaw: a squat orange crab with a spiked shell, two eyes on stalks, a toothy scowl and two
// huge claws held up.
namespace content::bosses::detail {
namespace {

using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Picture;
using kit::paint::Shape;
using engine::Color;
using engine::Vec2;
namespace L = layout;

const Color kShell = hex("#ff7a30");
const Color kClaw = hex("#ff5a36");
const Color kBelly = hex("#ffd58f");
const Color kSpike = hex("#fff1cf");
const Color kIris = hex("#27d6b8");
const Color kMouthInside = hex("#5a1420");

Color inkOf(Color c) { return cannons::inkOf(c); }

// Shared by the shell's outline and by the spike placement in drawShell, which keeps the spikes on
// the curve when the radius changes.
constexpr float kTopRadius = 150.0f;

// The shell stands 20 pixels above the canvas bottom, and the canvas is 100 taller than the shell,
// which leaves about 80 above it for the spikes. The pivot in registerCragmawSprites uses the same
// formula for the centre.
Box shellBox(const Picture& c) {
    const Vec2 centre{c.width() * 0.5f, c.height() - 20.0f - px(L::kCragShellHalf.y)};
    return Box::around(centre, {px(L::kCragShellHalf.x), px(L::kCragShellHalf.y)});
}
Shape shellShape(const Box& box) { return Shape::roundedRect(box, kit::paint::CornerRadii{kTopRadius, kTopRadius, 56.0f, 56.0f}); }

void drawShell(Picture& c) {
    const Box box = shellBox(c);
    const Vec2 centre = box.center();
    const Vec2 half = box.size() * 0.5f;
    // Spikes along the top, clear of the eye stalks, drawn first so the shell hides their bases.
    const auto topAt = [&](float u) {
        const float x = box.x0 + u * box.width();
        // How far x reaches into a rounded corner, 0 along the flat top. The next line follows the
        // corner's circle from there: 90 pixels in, the outline has dropped 150 - sqrt(150² - 90²)
        // = 30 pixels below the top. The clamps keep the root's argument from going negative.
        const float fromCorner = std::max(0.0f, std::fabs(x - centre.x) - (half.x - kTopRadius));
        return Vec2{x, box.y0 + kTopRadius - std::sqrt(std::max(0.0f, kTopRadius * kTopRadius - fromCorner * fromCorner))};
    };
    for (const auto& [u, lean, h] : std::array<std::array<float, 3>, 5>{
             {{0.08f, -0.9f, 44.0f}, {0.2f, -0.55f, 52.0f}, {0.5f, 0.0f, 62.0f}, {0.8f, 0.55f, 52.0f}, {0.92f, 0.9f, 44.0f}}}) {
        // The base is sunk 10 pixels so that the shell covers it. For the middle spike the outline
        // is at about y 80, the base at 90 and the tip 76 pixels higher at 14, still on the
        // canvas.
        const Vec2 base = topAt(u) + Vec2{0.0f, 10.0f};
        const Vec2 lean2{lean * 0.7f, -1.0f};
        // Scaled to length one, so that h sets a spike's length whatever its lean. The side vector
        // is this direction turned by a quarter, which makes the foot 40 pixels wide across the
        // spike.
        const Vec2 out = lean2 / lean2.length();
        const Vec2 side{-out.y * 20.0f, out.x * 20.0f};
        const Shape spike = Shape::roundedPolygon(std::array<Vec2, 3>{base - side, base + side, base + out * (h + 14.0f)}, 5.0f);
        cannons::paintPart(c, spike, kSpike, false, 5.0f);
    }
    const Shape shell = shellShape(box);
    cannons::paintPart(c, shell, kShell, true, 0.0f);
    // The belly runs past the shell's bottom edge, to 1.1 of its height, and is cut off here. The
    // clip stops 4 pixels short of the edge, and the 7 pixel outline stroked afterwards hides that
    // gap.
    c.clipped(c.mask(shell.expanded(-4.0f)), [&] {
        // The pale underside in plates, and a few darker barnacle spots on the back.
        const Box belly = box.part(0.14f, 0.62f, 0.86f, 1.1f);
        c.fill(Shape::roundedRect(belly, 40.0f), kBelly);
        for (const float u : {0.38f, 0.62f})
            c.fill(Shape::line(belly.at(u, 0.1f), belly.at(u, 0.9f), 5.0f), kit::paint::shade(kBelly, 0.25f));
        for (const auto& [u, v, r] : std::array<std::array<float, 3>, 5>{
                 {{0.2f, 0.3f, 14.0f}, {0.3f, 0.14f, 9.0f}, {0.8f, 0.28f, 13.0f}, {0.7f, 0.12f, 8.0f}, {0.12f, 0.5f, 7.0f}}})
            c.fill(Shape::circle(box.at(u, v), r), kit::paint::shade(kShell, 0.28f), 0.9f);
    });
    c.stroke(shell, 7.0f, inkOf(kShell), kit::paint::Align::Inside);
}

/// An eye stalk standing on its foot at the pivot.
void drawStalk(Picture& c) {
    // The margins of 12 below and 14 above are the 26 pixels added to the stalk's height on
    // registration, so the line between the capsule's ends is kCragStalkLength long and its lower
    // end lies on the pivot.
    const float cx = c.width() * 0.5f;
    cannons::paintTube(c, Shape::capsule({cx, c.height() - 12.0f}, {cx, 14.0f}, 12.0f), kShell, 4.0f);
}

void drawEye(Picture& c) {
    const Vec2 centre{c.width() * 0.5f, c.height() * 0.5f};
    // On the 100 pixel canvas r is 42. The 8 pixels around it leave room for the shadow, the
    // outline and the brow, whose ends reach 1.05 r, about 44 pixels, to either side.
    const float r = c.width() * 0.5f - 8.0f;
    const Shape white = Shape::circle(centre, r);
    c.dropShadow(c.mask(white, 8), {.offset = {0.0f, 4.0f}, .blur = 3.0f, .color = Color::black().withAlpha(0.3f)});
    c.fill(white, kit::paint::radial(centre - Vec2{r * 0.3f, r * 0.3f}, r * 1.5f, {{0.0f, Color::white()}, {1.0f, hex("#dde3ee")}}));
    const Vec2 iris = centre + Vec2{-r * 0.12f, r * 0.12f};
    c.fill(Shape::circle(iris, r * 0.55f), kit::paint::radial(iris, r * 0.55f, {{0.0f, hex("#b6fff0")}, {1.0f, kIris}}));
    c.fill(Shape::circle(iris, r * 0.28f), hex("#10202a"));
    c.fill(Shape::circle(iris + Vec2{-r * 0.18f, -r * 0.2f}, r * 0.12f), Color::white());
    // An angry lid slanting down towards the middle of the face (to the left on the right eye).
    c.clipped(c.mask(white), [&] {
        const std::array<Vec2, 4> lid{centre + Vec2{-r, -r * 0.05f}, centre + Vec2{r, -r * 0.55f},
                                      centre + Vec2{r, -r * 1.2f}, centre + Vec2{-r, -r * 1.2f}};
        c.fill(Shape::polygon(lid), kit::paint::shade(kShell, 0.1f));
    });
    c.stroke(white, 5.0f, inkOf(kShell));
    c.fill(Shape::line(centre + Vec2{-r * 1.05f, -r * 0.02f}, centre + Vec2{r * 1.05f, -r * 0.6f}, 8.0f), inkOf(kShell));
}

void drawEyeShut(Picture& c) {
    const Vec2 centre{c.width() * 0.5f, c.height() * 0.5f};
    // Same canvas, centre and radius as drawEye, so the shut eye can take the open one's place
    // without a jump.
    const float r = c.width() * 0.5f - 8.0f;
    const Shape lid = Shape::circle(centre, r);
    cannons::paintPart(c, lid, kShell, false, 5.0f);
    const float k = r * 0.5f;
    for (const float s : {1.0f, -1.0f}) c.fill(Shape::line(centre + Vec2{-k, -k * s}, centre + Vec2{k, k * s}, 9.0f), hex("#2a1420"));
}

/// The right arm from the shoulder at the pivot, ending in the palm and the fixed lower jaw.
void drawArm(Picture& c, Vec2 shoulder) {
    // Turns layout units, y up from the shoulder, into canvas pixels: the elbow at (0.5, 0.18)
    // lands on (94, 127) with the shoulder at (30, 150).
    const auto at = [shoulder](float x, float y) { return shoulder + Vec2{px(x), -px(y)}; };
    cannons::paintTube(c, Shape::capsule(at(0.0f, 0.0f), at(0.5f, 0.18f), 20.0f), kClaw, 5.0f);
    cannons::paintTube(c, Shape::capsule(at(0.5f, 0.18f), at(0.78f, 0.42f), 18.0f), kClaw, 5.0f);
    c.fill(Shape::circle(at(0.5f, 0.18f), 13.0f), kit::paint::shade(kClaw, 0.2f));
    kit::paint::Path jaw;
    jaw.moveTo(at(0.62f, 0.66f));
    jaw.cubicTo(at(0.8f, 0.1f), at(1.36f, 0.06f), at(1.6f, 0.5f));
    jaw.cubicTo(at(1.32f, 0.4f), at(1.1f, 0.46f), at(1.06f, 0.74f));
    jaw.close();
    cannons::paintPart(c, Shape::path(jaw), kClaw, true, 6.0f);
    // Painted after the jaw because both ends of the jaw's outline lie inside this ellipse, which
    // hides the join.
    const Shape palm = Shape::ellipse(at(0.84f, 0.58f), {44.0f, 38.0f});
    cannons::paintPart(c, palm, kClaw, true, 6.0f);
    for (const float u : {1.15f, 1.32f}) c.fill(Shape::circle(at(u, 0.36f), 4.5f), kSpike);
}

/// The moving upper jaw from its hinge at the pivot.
void drawPincer(Picture& c, Vec2 hinge) {
    const auto at = [hinge](float x, float y) { return hinge + Vec2{px(x), -px(y)}; };
    kit::paint::Path jaw;
    // The root starts behind and below the hinge, so the jaw surrounds the point it turns about.
    // The tip at 0.74 units comes to x 118.7 on a canvas 130 wide.
    jaw.moveTo(at(-0.1f, -0.12f));
    jaw.cubicTo(at(0.0f, 0.46f), at(0.56f, 0.5f), at(0.74f, 0.0f));
    jaw.cubicTo(at(0.5f, 0.14f), at(0.28f, 0.08f), at(0.2f, -0.16f));
    jaw.close();
    cannons::paintPart(c, Shape::path(jaw), kClaw, true, 6.0f);
    for (const float u : {0.36f, 0.54f}) c.fill(Shape::circle(at(u, 0.12f), 4.5f), kSpike);
}

/// Three spindly legs on the right, from their hip at the pivot.
void drawLegs(Picture& c, Vec2 hip) {
    for (const auto& [kx, ky, fx, fy] : std::array<std::array<float, 4>, 3>{
             {{0.3f, 0.05f, 0.42f, -0.45f}, {0.5f, 0.0f, 0.72f, -0.4f}, {0.66f, 0.02f, 0.94f, -0.28f}}}) {
        const Vec2 knee = hip + Vec2{px(kx), -px(ky)}, foot = hip + Vec2{px(fx), -px(fy)};
        // The start is moved out by 0.3 of the knee's distance, which spreads the legs along the
        // hip instead of letting them leave from one point: about 11.5 pixels for the first and 25
        // for the last.
        const Shape leg = Shape::polyline(std::array<Vec2, 3>{hip + Vec2{px(kx) * 0.3f, 0.0f}, knee, foot}, 16.0f);
        c.fill(leg.expanded(4.0f), inkOf(kClaw));
        c.fill(leg, kit::paint::shade(kClaw, 0.1f));
    }
}

// A row of teeth rooted at y, pointing down for dir 1 and up for -1. The centre is 9 pixels from y
// and the half height is 10, so a tooth overlaps its root line by one pixel: y 20 gives 19 to 39.
void teeth(Picture& c, float y, float dir, std::initializer_list<float> xs) {
    for (const float x : xs) {
        const Box tooth = Box::around({c.width() * 0.5f + x, y + dir * 9.0f}, {9.0f, 10.0f});
        c.fill(Shape::roundedRect(tooth, 3.0f).expanded(2.0f), inkOf(kShell));
        c.fill(Shape::roundedRect(tooth, 3.0f), Color::white());
    }
}

void drawMouth(Picture& c) {
    const float cx = c.width() * 0.5f;
    kit::paint::Path p;
    p.moveTo({cx - 80.0f, 70.0f});
    // A quadratic curve goes halfway to its control point: from corners at 70, the upper lip rises
    // to 45 in the middle and the lower one to 61. Corners below the middle make the scowl.
    p.quadTo({cx, 20.0f}, {cx + 80.0f, 70.0f});
    p.quadTo({cx, 52.0f}, {cx - 80.0f, 70.0f});
    p.close();
    const Shape mouth = Shape::path(p);
    c.fill(mouth.expanded(6.0f), inkOf(kShell));
    c.fill(mouth, kMouthInside);
    teeth(c, 42.0f, 1.0f, {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f});
}

void drawMouthOpen(Picture& c) {
    const Vec2 centre{c.width() * 0.5f, 56.0f};
    const Shape mouth = Shape::roundedRect(Box::around(centre, {76.0f, 36.0f}), 30.0f);
    c.fill(mouth.expanded(6.0f), inkOf(kShell));
    c.fill(mouth, kMouthInside);
    teeth(c, 20.0f, 1.0f, {-48.0f, -28.0f, -8.0f, 12.0f, 32.0f, 52.0f});
    // The mouth runs from 20 to 92, so the two rows root on its edges. The lower teeth are shifted
    // by 10, half the spacing, and stand in the gaps of the upper row.
    teeth(c, 92.0f, -1.0f, {-38.0f, -18.0f, 2.0f, 22.0f, 42.0f});
}

/// The shell in white, for the hit flash.
void drawFlash(Picture& c) { c.fill(shellShape(shellBox(c)), Color::white()); }

}  // namespace

void registerCragmawSprites() {
    const int shellW = static_cast<int>(px(L::kCragShellHalf.x) * 2.0f) + 40;
    const int shellH = static_cast<int>(px(L::kCragShellHalf.y) * 2.0f) + 100;
    const Vec2 shellPivot{shellW * 0.5f, shellH - 20.0f - px(L::kCragShellHalf.y)};
    registerPart(kCragmaw, {"Shell", shellW, shellH, shellPivot, drawShell});
    // Same canvas and pivot as the shell, so the white copy lies exactly over it.
    registerPart(kCragmaw, {"Flash", shellW, shellH, shellPivot, drawFlash});
    const int stalkH = static_cast<int>(px(L::kCragStalkLength)) + 26;
    registerPart(kCragmaw, {"Stalk", 40, stalkH, {20.0f, stalkH - 12.0f}, drawStalk});
    registerPart(kCragmaw, {"Eye", 100, 100, {50.0f, 50.0f}, drawEye});
    registerPart(kCragmaw, {"EyeShut", 100, 100, {50.0f, 50.0f}, drawEyeShut});
    const Vec2 shoulder{30.0f, 150.0f};
    // The shoulder is captured by value because the drawing runs when the picture is first loaded,
    // after this local is gone.
    registerPart(kCragmaw, {"Arm", 250, 200, shoulder, [shoulder](Picture& c) { drawArm(c, shoulder); }});
    const Vec2 hinge{24.0f, 80.0f};
    registerPart(kCragmaw, {"Pincer", 130, 110, hinge, [hinge](Picture& c) { drawPincer(c, hinge); }});
    const Vec2 hip{14.0f, 18.0f};
    registerPart(kCragmaw, {"Legs", 150, 90, hip, [hip](Picture& c) { drawLegs(c, hip); }});
    registerPart(kCragmaw, {"Mouth", 200, 110, {100.0f, 55.0f}, drawMouth});
    registerPart(kCragmaw, {"MouthOpen", 200, 110, {100.0f, 55.0f}, drawMouthOpen});
}

}  // namespace content::bosses::detail
