/*
 * Paints the house ads' pictures from shapes and gradients instead of loading image files. Each
 * painter works back to front: shadow, body, inner shading, then outline or highlights, so
 * reordering its calls hides parts of the picture. The painters share no changing state, and
 * registration ties each one to a name and a canvas size. In their coordinates y grows downwards.
 */
#include "content/ads/HouseAdArt.h"

#include <array>
#include <cmath>

#include "content/kit/paint/PaintKit.h"
#include "content/ui/UiInk.h"

namespace content::ads {
namespace {

using engine::Color;
using engine::Vec2;
using kit::paint::Align;
using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Mask;
using kit::paint::Picture;
using kit::paint::Shape;

const Color kInk = ui::kUiInk;

// Call this before filling the same mask, so that the body covers the shadow beneath it. The
// canvas needs room for drop plus blur below the shape.
void softShadow(Picture& c, const Mask& mask, float drop = 5.0f, float blur = 4.0f) {
    ui::inkShadow(c, mask, drop, blur, 0.4f);
}

// The name is a bare one such as "Logo"; the folder is added here, so passing a full path would
// double it.
void registerPicture(const std::string& name, int width, int height, kit::paint::Drawing draw) {
    kit::paint::registerSprite(houseAdArtPath(name), width, height, {}, std::move(draw));
}

/// A white-rimmed orange plate with folded ribbon tails and two sparkles.
void drawLogo(Picture& c) {
    // Leaves 36 pixels at each side of the 620 pixel canvas for the tails, which reach 30 beyond
    // the plate, to x = 6 and x = 614.
    const Box plate{36.0f, 26.0f, 584.0f, 160.0f};
    // One outline serves both tails, with side flipping it. On the left, edge is 36 and the points
    // run x = 66, 6, 6, 32, 66: the 32 is the notch, and the part from 36 to 66 is later hidden by
    // the plate.
    for (const float side : {-1.0f, 1.0f}) {
        const float edge = side < 0 ? plate.x0 : plate.x1;
        const std::array<Vec2, 5> tail{Vec2{edge - side * 30.0f, 60.0f}, Vec2{edge + side * 30.0f, 60.0f},
                                       Vec2{edge + side * 30.0f, 176.0f}, Vec2{edge + side * 4.0f, 156.0f},
                                       Vec2{edge - side * 30.0f, 176.0f}};
        const Shape ribbon = Shape::roundedPolygon(tail, 4.0f);
        const Mask mask = c.mask(ribbon, 12);
        softShadow(c, mask);
        // Only the y values of this box matter to a vertical gradient, so its x range is a mere 0
        // to 1. They match the tail's top and bottom.
        c.fill(mask, kit::paint::vertical({0, 60, 1, 176}, hex("#e2453c"), hex("#a8232f")));
    }
    const Shape rim = Shape::roundedRect(plate, 40.0f);
    const Mask rimMask = c.mask(rim, 14);
    softShadow(c, rimMask, 7.0f, 5.0f);
    c.fill(rimMask, Color::white());
    // The negative amount shrinks the plate, leaving a white rim. The corner radius drops from 40
    // to 32 along with it, which keeps the rim nearly even around the corners.
    const Box faceBox = plate.inflated(-9.0f);
    const Mask face = c.mask(Shape::roundedRect(faceBox, 32.0f), 4);
    c.fill(face, kit::paint::vertical(faceBox, hex("#ffc93c"), hex("#ff7a2f")));
    // Shifting the inner shadow up darkens the lower edge, so the plate looks raised. drawBarTrack
    // shifts it down to look sunken.
    c.innerShadow(face, {.offset = {0.0f, -6.0f}, .blur = 4.0f, .color = hex("#d2491b").withAlpha(0.7f)});
    c.gloss(face, {.region = {0.05f, 0.04f, 0.95f, 0.5f}, .tilt = 0.0f, .color = Color::white().withAlpha(0.5f)});
    for (const Vec2 at : {Vec2{70.0f, 40.0f}, Vec2{552.0f, 146.0f}}) {
        const Shape sparkle = Shape::star(at, 20.0f, 6.0f, 4, 0.0f, 1.5f);
        c.outerGlow(c.mask(sparkle, 12), {.blur = 5.0f, .color = hex("#fff6c0"), .strength = 0.8f});
        c.fill(sparkle, Color::white());
    }
}

/// A violet band with notched ends and a white edge.
void drawCaptionRibbon(Picture& c) {
    // Both notches cut 22 pixels inwards, to x = 604 and x = 36, at y = 50, halfway between the
    // edges at 16 and 84.
    const std::array<Vec2, 6> outline{Vec2{14.0f, 16.0f}, Vec2{626.0f, 16.0f}, Vec2{604.0f, 50.0f},
                                      Vec2{626.0f, 84.0f}, Vec2{14.0f, 84.0f}, Vec2{36.0f, 50.0f}};
    const Shape band = Shape::roundedPolygon(outline, 5.0f);
    const Mask mask = c.mask(band, 12);
    softShadow(c, mask, 4.0f);
    c.fill(mask, kit::paint::vertical({0, 16, 1, 84}, hex("#7b5cff"), hex("#4a2fc4")));
    c.innerShadow(mask, {.offset = {0.0f, -4.0f}, .blur = 3.0f, .color = hex("#2a1780").withAlpha(0.6f)});
    // Aligned inside, the edge does not widen the band, and coming last it stays clear of the
    // shading.
    c.stroke(band, 4.0f, Color::white().withAlpha(0.9f), Align::Inside);
}

/// A glossy green pill on a darker lip, so it reads as a button to press.
void drawCallToAction(Picture& c) {
    const Box face{20.0f, 14.0f, 420.0f, 114.0f};
    // The lip is the face moved down by 10, so only a 10 pixel crescent shows below it. It ends at
    // y = 124, and the shadow's drop of 6 and blur of 5 bring that to 135, within the 142 pixel
    // canvas.
    const Shape lip = Shape::roundedRect(face.translated({0.0f, 10.0f}), 50.0f);
    const Mask lipMask = c.mask(lip, 14);
    softShadow(c, lipMask, 6.0f, 5.0f);
    c.fill(lipMask, hex("#1c7a2c"));
    const Shape top = Shape::roundedRect(face, 50.0f);
    const Mask topMask = c.mask(top, 4);
    c.fill(topMask, kit::paint::vertical(face, hex("#9dff63"), hex("#2fbf3a")));
    c.innerShadow(topMask, {.offset = {0.0f, -5.0f}, .blur = 3.0f, .color = hex("#1b8a2a").withAlpha(0.8f)});
    c.stroke(top, 5.0f, Color::white(), Align::Inside);
    // Runs from y = 24 to 58, so the radius of 17 is half its height and gives round ends.
    const Box shine{face.x0 + 34.0f, face.y0 + 10.0f, face.x1 - 34.0f, face.y0 + 44.0f};
    c.fill(Shape::roundedRect(shine, 17.0f), Color::white().withAlpha(0.4f));
}

/// A navy X in a white circle: plain enough to find at a glance over any scenery.
void drawCloseButton(Picture& c) {
    const Vec2 centre{60.0f, 60.0f};
    const Shape disc = Shape::circle(centre, 46.0f);
    const Mask mask = c.mask(disc, 14);
    softShadow(c, mask, 4.0f, 4.0f);
    c.fill(mask, Color::white());
    c.innerShadow(mask, {.offset = {0.0f, -4.0f}, .blur = 3.0f, .color = hex("#aab4d8").withAlpha(0.8f)});
    c.stroke(disc, 4.0f, kInk, Align::Inside);
    // The strokes end 17 pixels from the centre on both axes, about 24 along the diagonal. With
    // half the stroke width added they stay well inside the ring, whose inner edge is at 42.
    constexpr float arm = 17.0f;
    c.fill(Shape::line(centre - Vec2{arm, arm}, centre + Vec2{arm, arm}, 11.0f), kInk);
    c.fill(Shape::line(centre + Vec2{-arm, arm}, centre + Vec2{arm, -arm}, 11.0f), kInk);
}

void drawCountdownBadge(Picture& c) {
    // A radius of 38 leaves 12 pixels around the disc for the shadow, which needs 3 of drop and 3
    // of blur.
    const Vec2 centre{50.0f, 50.0f};
    const Shape disc = Shape::circle(centre, 38.0f);
    const Mask mask = c.mask(disc, 10);
    softShadow(c, mask, 3.0f, 3.0f);
    c.fill(mask, hex("#16215a").withAlpha(0.78f));
    c.stroke(disc, 4.0f, Color::white().withAlpha(0.9f), Align::Inside);
}

void drawClosePill(Picture& c) {
    // Fills the canvas to its edges, so there is no room for a shadow. At 120 x 56 the ends take
    // 28 pixels each, leaving 64 in the middle to stretch.
    const Shape pill = Shape::roundedRect(c.box(), c.box().height() / 2.0f);
    c.fill(pill, hex("#16215a").withAlpha(0.78f));
    c.stroke(pill, 3.0f, Color::white().withAlpha(0.6f), Align::Inside);
}

void drawBarTrack(Picture& c) {
    const Box box = c.box();
    c.fill(Shape::roundedRect(box, box.height() / 2.0f), Color::white());
    // Taking 4 pixels off each edge of the 26 pixel track leaves a groove 18 high, just enough for
    // the 16 pixel fill.
    const Box groove = box.inflated(-4.0f);
    const Mask inner = c.mask(Shape::roundedRect(groove, groove.height() / 2.0f), 4);
    c.fill(inner, hex("#2b3a7e"));
    c.innerShadow(inner, {.offset = {0.0f, 3.0f}, .blur = 2.0f, .color = hex("#0d1438").withAlpha(0.7f)});
}

void drawBarFill(Picture& c) {
    const Box box = c.box();
    const Mask mask = c.mask(Shape::roundedRect(box, box.height() / 2.0f));
    c.fill(mask, kit::paint::vertical(box, hex("#ffe66b"), hex("#ff9f1a")));
    // The highlight is 4 pixels high and stops 6 short of both ends, to stay within the rounded
    // outline.
    const Box shine{box.x0 + 6.0f, box.y0 + 3.0f, box.x1 - 6.0f, box.y0 + 7.0f};
    c.fill(Shape::roundedRect(shine, 2.0f), Color::white().withAlpha(0.55f));
}

void drawAdBadge(Picture& c) {
    // The small inset keeps the outline's soft edge off the canvas border. Only the pill is
    // painted here, without any letters.
    const Box box = c.box().inflated(-2.0f);
    const Shape pill = Shape::roundedRect(box, box.height() / 2.0f);
    c.fill(pill, hex("#ffd23f"));
    c.stroke(pill, 3.0f, kInk, Align::Inside);
}

/// A deep violet night with a glow where the title stands and a scatter of small stars and
/// confetti, behind a video's end card.
void drawEndBackdrop(Picture& c) {
    const Box box = c.box();
    c.fill(Shape::rect(box), kit::paint::vertical(box, hex("#2a2f8f"), hex("#160f45")));
    // On the 540 x 960 canvas this is (270, 384), with the glow reaching 432 pixels. It fades to
    // the same violet at zero alpha, so the hue does not shift on the way out.
    const Vec2 glow = box.at(0.5f, 0.4f);
    c.fill(Shape::rect(box),
           kit::paint::radial(glow, box.width() * 0.8f,
                              {{0.0f, hex("#7a5cff").withAlpha(0.65f)}, {1.0f, hex("#7a5cff").withAlpha(0.0f)}}));
    constexpr std::array<const char*, 4> kConfetti{"#ffd23f", "#ff5fa2", "#5fe3ff", "#9dff63"};
    for (int i = 0; i < 46; ++i) {
        // A fixed scatter: the same picture every time it is painted.
        const float u = std::fmod(0.618034f * static_cast<float>(i) + 0.13f, 1.0f);
        // Different steps for u and v, each wrapped at 1, spread the points without visible rows.
        // For i = 1, u is 0.748 and v is 0.165, which lands near (404, 158).
        const float v = std::fmod(0.754878f * static_cast<float>(i) + 0.41f, 1.0f);
        const Vec2 at = box.at(u, v);
        if (i % 3 == 0) {
            c.fill(Shape::star(at, 7.0f, 2.5f, 4, 0.0f, 0.5f), Color::white().withAlpha(0.7f));
        } else {
            // The index serves as an angle in radians, so each piece is turned differently. Six
            // pixels either way make a strip 12 long before its width is added.
            const Vec2 along = Vec2{std::cos(static_cast<float>(i)), std::sin(static_cast<float>(i))} * 6.0f;
            // Stars take every third index and colours repeat every four, so the strips still use
            // all four colours: i = 1, 2, 4, 7 pick entries 1, 2, 0, 3.
            c.fill(Shape::line(at - along, at + along, 5.0f),
                   hex(kConfetti[static_cast<std::size_t>(i) % kConfetti.size()]).withAlpha(0.8f));
        }
    }
}

/// Soft golden rays fanning out from the centre, fading towards their ends.
void drawEndRays(Picture& c) {
    const Vec2 centre = c.box().center();
    // Half the width, so glow and rays reach full transparency just at the canvas edge and show no
    // hard cut. This relies on a square canvas.
    const float reach = c.box().width() * 0.5f;
    c.fill(Shape::circle(centre, reach),
           kit::paint::radial(centre, reach,
                              {{0.0f, hex("#fff2a8").withAlpha(0.75f)}, {1.0f, hex("#ffd23f").withAlpha(0.0f)}}));
    constexpr int kRays = 14;
    // The rays are gathered in a layer and dimmed together, so the glow painted before it keeps
    // its own strength. Each push needs the matching popLayer below.
    c.pushLayer(0.55f);
    for (int i = 0; i < kRays; ++i) {
        // The float 360 keeps the division exact enough: rays stand about 25.7 degrees apart. Each
        // is 0.18 radians wide, about 10.3 degrees, so gaps of some 15 degrees remain between
        // them.
        const float a = (360.0f / kRays * static_cast<float>(i)) * engine::kDegToRad;
        const float spread = 0.09f;
        const std::array<Vec2, 3> ray{centre, centre + Vec2{std::cos(a - spread), std::sin(a - spread)} * reach,
                                      centre + Vec2{std::cos(a + spread), std::sin(a + spread)} * reach};
        c.fill(Shape::polygon(ray),
               kit::paint::radial(centre, reach, {{0.0f, hex("#fff6c8")}, {1.0f, hex("#fff6c8").withAlpha(0.0f)}}));
    }
    c.popLayer();
}

}  // namespace

// A plain join: the folder constant already ends in a slash, and the name is not checked against
// the registered ones.
std::string houseAdArtPath(const std::string& name) { return kAdArtFolder + name; }

// The first five painters use fixed coordinates, so a new size here would crop or offset them. The
// others measure the canvas and follow it, though their insets and stroke widths stay in pixels.
void registerHouseAdArt() {
    registerPicture("Logo", 620, 196, drawLogo);
    registerPicture("CaptionRibbon", 640, 100, drawCaptionRibbon);
    registerPicture("CallToAction", 440, 142, drawCallToAction);
    registerPicture("CloseButton", 120, 120, drawCloseButton);
    registerPicture("CountdownBadge", 100, 100, drawCountdownBadge);
    registerPicture("ClosePill", 120, 56, drawClosePill);
    registerPicture("BarTrack", 120, 26, drawBarTrack);
    registerPicture("BarFill", 64, 16, drawBarFill);
    registerPicture("AdBadge", 72, 42, drawAdBadge);
    registerPicture("EndRays", 640, 640, drawEndRays);
    registerPicture("EndBackdrop", 540, 960, drawEndBackdrop);
}

}  // namespace content::ads
