/*
 * Paints the game's sceneries, one function per background id, picked from a table by
 * drawBackground. A scene works from back to front with opaque and translucent fills, starting
 * with a sky that covers the whole canvas, so the order of its calls decides what hides what.
 * Hills are curves giving a height per column; the same curve both fills the land and places
 * things on it. Details are scattered by a seeded generator, so adding or removing a draw shifts
 * whatever that generator places afterwards. Positions are fixed pixels with y growing downwards.
 */
#include "content/art/Backgrounds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Rasterizer.h"
#include "engine/resources/AssetWork.h"

namespace content::art {

using namespace kit::paint;

namespace {

// Scenes are laid out in the painting's own pixels.
constexpr float kW = static_cast<float>(kBackgroundWidth);
constexpr float kH = static_cast<float>(kBackgroundHeight);

/// Deterministic scatter, so a background looks the same every run.
class Scatter {
public:
    // Unsigned arithmetic wraps around by definition, so any seed is valid; seed 0 starts from
    // state 1.
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Gives a value from 0 up to but not including 1. The top 24 bits are kept because a float
    // holds 24-bit whole numbers exactly, so the largest result is 16777215 / 16777216 and never
    // rounds up to 1.
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

/// A smooth skyline: base height plus gentle sine ripples.
struct Ripple {
    // Amplitude and wavelength are in pixels and the phase is in radians. The wavelength is a
    // divisor, so it must not be zero.
    float amplitude, wavelength, phase;
};
using Curve = std::function<float(float)>;

// The returned curve owns its ripples, so it stays valid after the call. The amplitudes bound it:
// base 610 with ripples of 26 and 12 stays between 572 and 648. A smaller value is higher on the
// screen.
Curve rolling(float base, std::vector<Ripple> ripples) {
    return [base, ripples = std::move(ripples)](float x) {
        float y = base;
        for (const Ripple& r : ripples) y += r.amplitude * std::sin(x / r.wavelength * 2.0f * kPi + r.phase);
        return y;
    };
}

/// Coverage of everything below `top` (a height per column), anti-aliased vertically.
Mask below(const Picture& canvas, const Curve& top) {
    Mask mask(canvas.area());
    std::vector<float> tops(static_cast<std::size_t>(canvas.width()));
    // The curve is evaluated once per column, at the column's centre, rather than once per pixel.
    for (int x = 0; x < canvas.width(); ++x) tops[static_cast<std::size_t>(x)] = top(static_cast<float>(x) + 0.5f);
    // A pixel's coverage is how far its lower edge lies below the top. With a top of 610.25, row
    // 609 gives 610 - 610.25, clamped to 0; row 610 gives 0.75; row 611 gives 1.75, clamped to 1.
    for (int y = 0; y < canvas.height(); ++y) {
        float* row = mask.row(y);
        for (int x = 0; x < canvas.width(); ++x)
            row[x] = std::clamp(static_cast<float>(y + 1) - tops[static_cast<std::size_t>(x)], 0.0f, 1.0f);
    }
    return mask;
}

/// The shape rasterised only around itself: small details stay cheap on a large canvas.
Mask local(const Shape& shape, float reach = 2.0f) { return rasterize(shape, shape.bounds().inflated(reach).pixels()); }

// If the stop check throws, the canvas keeps the shapes painted so far; nothing is rolled back.
// Code that calls canvas.fill directly goes without this check.
void paint(Picture& canvas, const Shape& shape, const Paint& p, float opacity = 1.0f) {
    engine::AssetWork::throwIfStopped();  // a scene is many shapes: a quitting game need not wait for all
    canvas.fill(local(shape), p, opacity);
}

// Both ends share the same x, so the colour depends on y alone. Stop positions are fractions of
// the way from y0 to y1.
LinearGradient downwards(float y0, float y1, GradientStops stops) {
    return linear({0.0f, y0}, {0.0f, y1}, std::move(stops));
}

// Covers every pixel, so it has to be a scene's first call; anything painted earlier would be lost
// under opaque stops. A stop at 0.5 sits at half the canvas height.
void sky(Picture& canvas, GradientStops stops) {
    canvas.fill(Mask(canvas.area(), 1.0f), downwards(0.0f, kH, std::move(stops)));
}

/// A band of land under `top`, shaded from `upper` to `lower`, with a lighter lip along its crest.
void land(Picture& canvas, const Curve& top, Color upper, Color lower, Color lip, float lipWidth = 6.0f) {
    // The lip colour first fills the whole band; the land colour then goes over it, starting
    // lipWidth lower, which leaves a strip of that vertical thickness along the crest.
    canvas.fill(below(canvas, top), lip);
    // The gradient starts at the crest's height in the middle column, one start for the full
    // width, so the shading stays level while the crest rolls. Capturing the curve by reference is
    // fine, as the lambda is used up within this call.
    canvas.fill(below(canvas, [&top, lipWidth](float x) { return top(x) + lipWidth; }),
                downwards(top(kW * 0.5f), kH, evenStops({upper, lower})));
}

/// A soft round light fading to nothing at `radius`.
void glow(Picture& canvas, Vec2 center, float radius, Color color) {
    // The filled area is a square cut to the canvas; the roundness comes from the gradient, which
    // reaches zero alpha at the radius. Fading to the same colour without alpha, rather than to
    // another colour, keeps the edge from changing hue.
    const Box box = Box::around(center, {radius, radius});
    canvas.fill(Mask(intersect(box.pixels(), canvas.area()), 1.0f),
                radial(center, radius, {{0.0f, color}, {1.0f, color.withAlpha(0.0f)}}));
}

/// A puffy cloud: overlapping circles on a flat rounded base, its underside a touch darker.
void cloud(Picture& canvas, Vec2 at, float size, Color top, Color bottom, float opacity = 1.0f) {
    const float s = size;
    // The base and lumps are joined into one mask and filled once. Filling them one by one would
    // darken the overlaps whenever the opacity is below 1.
    Mask puff = local(Shape::roundedRect(Box::around(at + Vec2{0.0f, 14.0f * s}, {78.0f * s, 20.0f * s}), 20.0f * s));
    // Each lump is x offset, y offset and radius, before scaling. The tallest reaches up 14 + 40 =
    // 54 and the base reaches down 14 + 20 = 34, which is the span the gradient below uses.
    const std::array<std::array<float, 3>, 4> lumps{{{-44, 4, 28}, {-10, -14, 40}, {30, -4, 32}, {58, 10, 20}}};
    for (const auto& l : lumps) puff = puff.united(local(Shape::circle(at + Vec2{l[0], l[1]} * s, l[2] * s)));
    canvas.fill(puff, downwards(at.y - 54.0f * s, at.y + 34.0f * s, evenStops({top, bottom})), opacity);
}

/// Dots of light over `area`, the larger ones with a soft halo.
void stars(Picture& canvas, const Box& area, int count, std::uint32_t seed, Color color) {
    Scatter rnd(seed);
    for (int i = 0; i < count; ++i) {
        const Vec2 p{rnd.range(area.x0, area.x1), rnd.range(area.y0, area.y1)};
        const float r = rnd.range(1.0f, 2.6f);
        const float alpha = rnd.range(0.45f, 0.95f);
        // About a quarter of the dots pass this, since radii run from 1 to 2.6. The halo is
        // painted before its dot and uses a quarter of its alpha: 0.8 becomes 0.2. It draws no
        // random numbers, so changing the threshold leaves the star positions alone.
        if (r > 2.2f) glow(canvas, p, r * 4.0f, color.withAlpha(0.25f * alpha));
        paint(canvas, Shape::circle(p, r), color.withAlpha(alpha));
    }
}

// --- 0: sunny meadow -------------------------------------------------------------------------

void meadow(Picture& canvas) {
    sky(canvas, {{0.0f, hex("#52c2ff")}, {0.55f, hex("#a8e4ff")}, {0.72f, hex("#e2f7ff")}});
    glow(canvas, {425, 165}, 190, hex("#fff7c2").withAlpha(0.8f));
    paint(canvas, Shape::circle({425, 165}, 58), hex("#ffe45c"));
    paint(canvas, Shape::circle({418, 158}, 44), hex("#fff2a0"));
    cloud(canvas, {120, 200}, 1.0f, Color::white(), hex("#dff1ff"), 0.95f);
    cloud(canvas, {390, 360}, 0.75f, Color::white(), hex("#dff1ff"), 0.9f);
    cloud(canvas, {190, 500}, 0.55f, Color::white(), hex("#e6f5ff"), 0.85f);

    const Curve far = rolling(610, {{26, 420, 1.0f}, {12, 170, 0.3f}});
    land(canvas, far, hex("#a6e58c"), hex("#94db78"), hex("#c4f0a8"));
    // These trees stand on the far hill, so they come after it and before the nearer hills, which
    // may overlap them.
    for (const float x : {70.0f, 105.0f, 330.0f, 360.0f, 470.0f}) {
        // Taking the height from the curve keeps the trees planted if the hill's shape changes.
        // The trunk runs down from the base, and the crown, centred 12 above with radius 17,
        // covers its top.
        const Vec2 base{x, far(x) + 6.0f};
        paint(canvas, Shape::capsule(base, base + Vec2{0, 14}, 3.5f), hex("#7fae5a"));
        paint(canvas, Shape::circle(base + Vec2{0, -12}, 17), hex("#74c95e"));
        paint(canvas, Shape::circle(base + Vec2{-5, -17}, 8), hex("#93dc78"));
    }
    const Curve mid = rolling(700, {{34, 520, 2.6f}, {10, 190, 1.2f}});
    land(canvas, mid, hex("#7fd662"), hex("#67c64e"), hex("#a2e67f"));
    const Curve near = rolling(830, {{16, 380, 0.4f}, {6, 140, 2.0f}});
    land(canvas, near, hex("#58bd47"), hex("#42a63a"), hex("#86da68"), 7.0f);

    Scatter rnd(11);
    const std::array<Color, 3> petals{Color::white(), hex("#ffe066"), hex("#ff9cc6")};
    for (int i = 0; i < 26; ++i) {
        const float x = rnd.range(12, kW - 12);
        // Flowers start 22 pixels below the crest; a petal reaches 5 + 4 = 9 up from the centre,
        // which keeps it off the 7-pixel lip.
        const Vec2 p{x, rnd.range(near(x) + 22.0f, kH - 10.0f)};
        // Colours cycle with the index rather than by chance, so the palette can change without
        // moving any flower.
        const Color petal = petals[static_cast<std::size_t>(i) % petals.size()];
        for (int k = 0; k < 5; ++k)
            paint(canvas, Shape::circle(p + direction(72.0f * static_cast<float>(k)) * 5.0f, 4.0f), petal);
        paint(canvas, Shape::circle(p, 3.2f), hex("#ffb830"));
    }
}

// --- 1: night city ---------------------------------------------------------------------------

void buildingRow(Picture& canvas, float ground, float minH, float maxH, Color wall, Color lit, Color dark,
                 std::uint32_t seed, bool windows) {
    // Chance is drawn once per building for the antenna and, if windows are on, once per window.
    // Turning windows on or off therefore changes the buildings that follow as well.
    Scatter rnd(seed);
    // The row starts and ends past the canvas edges, so no gap shows there. The random width of at
    // least 56 moves x on every round, so the loop ends.
    for (float x = -20.0f; x < kW + 20.0f;) {
        const float w = rnd.range(56, 104), h = rnd.range(minH, maxH);
        // Six pixels of each width stay empty as a gap between houses. The foot goes 4 pixels
        // below the ground line, so ground painted later covers the joint.
        const Box body{x, ground - h, x + w - 6.0f, ground + 4.0f};
        paint(canvas, Shape::roundedRect(body, CornerRadii{8, 8, 0, 0}), wall);
        if (rnd.next() < 0.35f)
            paint(canvas, Shape::capsule(body.at(0.5f, 0) + Vec2{0, -2}, body.at(0.5f, 0) + Vec2{0, -26}, 2.5f), wall);
        // Windows repeat every 20 pixels across and 26 down, stopping short of the right wall and
        // the ground. A width of 56 gives a 50-pixel body with one column; 104 gives 98 pixels and
        // four columns.
        if (windows)
            for (float wy = body.y0 + 18.0f; wy < ground - 26.0f; wy += 26.0f)
                for (float wx = body.x0 + 12.0f; wx + 12.0f < body.x1 - 8.0f; wx += 20.0f)
                    paint(canvas, Shape::roundedRect(Box::sized({wx, wy}, {11, 14}), 3),
                          rnd.next() < 0.38f ? lit : dark);
        x += w;
    }
}

void nightCity(Picture& canvas) {
    sky(canvas, {{0.0f, hex("#0f1538")}, {0.5f, hex("#27235f")}, {0.82f, hex("#54347c")}});
    stars(canvas, {0, 0, kW, 620}, 80, 3, hex("#fff7e0"));
    glow(canvas, {130, 175}, 140, hex("#fff2c4").withAlpha(0.22f));
    // A crescent: a second, slightly smaller circle, shifted right and up, is cut out of the full
    // disc.
    const Mask moon = local(Shape::circle({130, 175}, 50)).subtracted(local(Shape::circle({152, 160}, 44)));
    canvas.fill(moon, hex("#fff1c2"));
    glow(canvas, {270, 860}, 420, hex("#ff7ab8").withAlpha(0.18f));
    // The back row is taller and stands on a higher ground line, so it shows above the front row.
    // With windows off, its two window colours have no effect.
    buildingRow(canvas, 840, 200, 360, hex("#2f2a68"), hex("#5b4f9a"), hex("#2f2a68"), 5, false);
    buildingRow(canvas, 880, 110, 250, hex("#1d1946"), hex("#ffd46b"), hex("#2c2860"), 9, true);
    // Painted after both rows, so it hides the feet of the buildings.
    canvas.fill(below(canvas, [](float) { return 880.0f; }),
                downwards(880, kH, evenStops({hex("#17143a"), hex("#0e0c26")})));
    for (float x = 20.0f; x < kW; x += 70.0f)
        paint(canvas, Shape::roundedRect(Box::sized({x, 918}, {36, 6}), 3), hex("#3a356f"));
}

// --- 2: desert at dusk -----------------------------------------------------------------------

void cactus(Picture& canvas, Vec2 base, float s) {
    const Color body = hex("#3f9a5a"), rim = hex("#2b7445"), light = hex("#69c07c");
    // A limb is three capsules on top of one another: a wider one as the rim, the body, and a thin
    // highlight shifted left by a share of the radius.
    auto limb = [&](Vec2 a, Vec2 b, float r) {
        paint(canvas, Shape::capsule(a, b, r + 3.0f * s), rim);
        paint(canvas, Shape::capsule(a, b, r), body);
        paint(canvas, Shape::capsule(a + Vec2{-r * 0.35f, 0}, b + Vec2{-r * 0.35f, r * 0.3f}, r * 0.28f), light);
    };
    // Each arm is an upright piece and then a level one towards the stem. The stem comes last, and
    // its 15-unit radius covers the inner ends of the arms, 8 units off the middle.
    limb(base + Vec2{-26, -70} * s, base + Vec2{-26, -110} * s, 9 * s);
    limb(base + Vec2{-26, -70} * s, base + Vec2{-8, -70} * s, 9 * s);
    limb(base + Vec2{24, -92} * s, base + Vec2{24, -132} * s, 9 * s);
    limb(base + Vec2{24, -92} * s, base + Vec2{8, -92} * s, 9 * s);
    limb(base, base + Vec2{0, -160} * s, 15 * s);
}

void desert(Picture& canvas) {
    sky(canvas, {{0.0f, hex("#ff8fa6")}, {0.42f, hex("#ffb28a")}, {0.7f, hex("#ffdd9e")}});
    glow(canvas, {300, 640}, 330, hex("#fff0b0").withAlpha(0.75f));
    paint(canvas, Shape::circle({300, 640}, 96), hex("#fff3c4"));
    cloud(canvas, {110, 250}, 0.8f, hex("#ffd2c0"), hex("#ffb3a6"), 0.8f);
    cloud(canvas, {420, 420}, 0.6f, hex("#ffdcc4"), hex("#ffbfa6"), 0.75f);
    const std::array<Vec2, 6> mesa{{{-10, 700}, {-10, 560}, {40, 548}, {120, 552}, {160, 610}, {200, 700}}};
    canvas.fill(local(Shape::roundedPolygon(mesa, 12)), hex("#e9917a"));
    const std::array<Vec2, 5> butte{{{400, 700}, {430, 600}, {500, 592}, {550, 596}, {550, 700}}};
    canvas.fill(local(Shape::roundedPolygon(butte, 12)), hex("#e39a80"));
    land(canvas, rolling(690, {{18, 600, 0.5f}, {8, 210, 1.4f}}), hex("#f7bd72"), hex("#f2ad62"), hex("#ffd894"));
    const Curve mid = rolling(770, {{30, 640, 2.2f}, {8, 230, 0.2f}});
    land(canvas, mid, hex("#f0a55a"), hex("#ea9550"), hex("#fbc47c"));
    // The height is read from the middle dune's curve, so the cacti follow it if its ripples
    // change. They are painted before the nearest dune, which can cover their feet.
    cactus(canvas, {110, mid(110) + 40}, 0.8f);
    cactus(canvas, {440, mid(440) + 34}, 0.55f);
    const Curve near = rolling(860, {{14, 460, 1.0f}, {5, 160, 2.4f}});
    land(canvas, near, hex("#e48d4c"), hex("#d57a3e"), hex("#f3a866"), 7.0f);
    Scatter rnd(4);
    for (int i = 0; i < 7; ++i) {
        const float x = rnd.range(20, kW - 20);
        const Vec2 p{x, rnd.range(near(x) + 26.0f, kH - 14.0f)};
        paint(canvas, Shape::ellipse(p, {rnd.range(9, 15), 6}), hex("#c9703a"));
        paint(canvas, Shape::ellipse(p + Vec2{-2, -2}, {6, 3}), hex("#eba06a"));
    }
}

// --- 3: snowy mountains (the palest) ---------------------------------------------------------

void mountain(Picture& canvas, Vec2 left, Vec2 peak, Vec2 right, Color face, Color shadow) {
    const std::array<Vec2, 3> outline{left, peak, right};
    const Mask body = local(Shape::roundedPolygon(outline, 16));
    canvas.fill(body, face);
    // The shaded side runs from the peak to the right foot and to a point a quarter of the way
    // there: with the peak at x = 120 and the foot at 360, that point is 180. Intersecting with
    // the body keeps the rounded outline.
    const std::array<Vec2, 3> shaded{peak, right, Vec2{peak.x + (right.x - peak.x) * 0.25f, right.y}};
    canvas.fill(body.intersected(local(Shape::polygon(shaded))), shadow);
    const float capDepth = (left.y - peak.y) * 0.3f;
    auto along = [&](Vec2 to, float t) { return peak + (to - peak) * t; };
    // This works out to 0.3 of the way down a slope. The division needs the left foot to be lower
    // than the peak. For a peak at (120, 400) and feet at y = 760, the cap depth is 108 and the
    // right snow line starts from (192, 508).
    const float t = capDepth / (left.y - peak.y);
    // The lower edge zigzags between the slopes to look ragged. The top point lies 20 above the
    // peak, and the intersection with the body trims the excess.
    const std::array<Vec2, 7> cap{{peak + Vec2{0, -20}, along(right, t * 1.1f), along(right, t) + Vec2{-24, 12},
                                   peak + Vec2{6, capDepth * 0.85f}, along(left, t) + Vec2{26, 16},
                                   along(left, t * 0.95f), peak + Vec2{0, -20}}};
    canvas.fill(body.intersected(local(Shape::roundedPolygon(cap, 6))), Color::white());
}

void pine(Picture& canvas, Vec2 base, float s) {
    paint(canvas, Shape::capsule(base, base + Vec2{0, -20} * s, 5 * s), hex("#b9a596"));
    // Three tiers from the bottom up, with half widths of 34, 26 and 18 units. They are 42 tall
    // but just 24 apart, so each upper one overlaps the tier below by 18 and leaves no gap.
    for (int i = 0; i < 3; ++i) {
        const float y = -20.0f * s - static_cast<float>(i) * 24.0f * s, w = (34.0f - static_cast<float>(i) * 8.0f) * s;
        const std::array<Vec2, 3> tier{base + Vec2{-w, y}, base + Vec2{0, y - 42 * s}, base + Vec2{w, y}};
        paint(canvas, Shape::roundedPolygon(tier, 5 * s), hex("#8fc2cf"));
        const std::array<Vec2, 3> snow{base + Vec2{-w * 0.45f, y - 24 * s}, base + Vec2{0, y - 42 * s},
                                       base + Vec2{w * 0.45f, y - 24 * s}};
        paint(canvas, Shape::roundedPolygon(snow, 4 * s), Color::white());
    }
}

void snowyMountains(Picture& canvas) {
    sky(canvas, {{0.0f, hex("#cdeaff")}, {0.55f, hex("#eef8ff")}, {0.8f, hex("#ffffff")}});
    glow(canvas, {410, 150}, 150, hex("#fffbe0").withAlpha(0.9f));
    paint(canvas, Shape::circle({410, 150}, 40), hex("#fff6cf"));
    cloud(canvas, {130, 230}, 0.8f, Color::white(), hex("#e8f4ff"), 0.9f);
    mountain(canvas, {-120, 760}, {120, 400}, {360, 760}, hex("#d2e4f5"), hex("#bfd6ee"));
    mountain(canvas, {200, 760}, {420, 450}, {680, 760}, hex("#d9e8f7"), hex("#c5daef"));
    mountain(canvas, {60, 780}, {260, 540}, {470, 780}, hex("#c9def2"), hex("#b5cfe9"));
    land(canvas, rolling(740, {{16, 480, 0.8f}, {6, 170, 2.0f}}), hex("#f4f9ff"), hex("#e9f3fd"), Color::white());
    for (const auto& [x, s] :
         std::array<std::pair<float, float>, 5>{{{50, 0.9f}, {95, 0.7f}, {395, 0.8f}, {450, 1.0f}, {505, 0.7f}}})
        pine(canvas, {x, 780}, s);
    const Curve drift = rolling(850, {{14, 360, 2.2f}, {5, 130, 0.6f}});
    // A bluish copy of the drift, 4 pixels higher, leaves a thin line above it; without that line
    // the white snow would merge with the pale land behind.
    canvas.fill(below(canvas, [&drift](float x) { return drift(x) - 4.0f; }), hex("#d7e8f7"));
    canvas.fill(below(canvas, drift), downwards(850, kH, evenStops({Color::white(), hex("#f1f7ff")})));
}

// --- 4: candy land ---------------------------------------------------------------------------

/// Frosted hills: a drip-edged icing layer over the hill colour.
void frostedHill(Picture& canvas, const Curve& top, Color hill, Color icing) {
    canvas.fill(below(canvas, top), icing);
    canvas.fill(below(canvas,
                      [&top](float x) {
                          // The sine's absolute value repeats every 26 pixels, and cubing it
                          // narrows the drips. The icing is 10 deep at x = 0, about 15 at x = 6.5
                          // and 24 at x = 13.
                          const float drip = std::fabs(std::sin(x / 26.0f * kPi));
                          return top(x) + 10.0f + 14.0f * drip * drip * drip;
                      }),
                downwards(top(kW * 0.5f), kH, evenStops({hill, shade(hill, 0.12f)})));
}

void lollipop(Picture& canvas, Vec2 head, float r, float stick, Color candy) {
    // The stick is painted before the head, so the candy hides its upper end.
    paint(canvas, Shape::capsule(head, head + Vec2{0, stick}, r * 0.14f), hex("#fff8f0"));
    paint(canvas, Shape::line(head + Vec2{r * 0.05f, 0}, head + Vec2{r * 0.05f, stick}, r * 0.08f), hex("#f0d8e0"));
    paint(canvas, Shape::circle(head, r + 4.0f), shade(candy, 0.3f));
    paint(canvas, Shape::circle(head, r), candy);
    // Three arcs of 250 degrees at 0.3, 0.52 and 0.74 of the radius, each starting 120 degrees
    // after the previous one, so their gaps turn around the centre and suggest a swirl.
    for (int i = 0; i < 3; ++i) {
        const float rr = r * (0.3f + 0.22f * static_cast<float>(i));
        paint(canvas,
              Shape::arc(head, rr, r * 0.1f, 120.0f * static_cast<float>(i), 120.0f * static_cast<float>(i) + 250.0f),
              Color::white().withAlpha(0.85f));
    }
    paint(canvas,
          Shape::ellipse(head + Vec2{-r * 0.42f, -r * 0.45f}, {r * 0.2f, r * 0.12f})
              .rotated(-35, head + Vec2{-r * 0.42f, -r * 0.45f}),
          Color::white().withAlpha(0.8f));
}

void candyLand(Picture& canvas) {
    sky(canvas, {{0.0f, hex("#ffbfe0")}, {0.55f, hex("#ffe2f1")}, {0.8f, hex("#fff1d8")}});
    cloud(canvas, {130, 210}, 0.9f, hex("#fff5fb"), hex("#ffd3ea"), 0.95f);
    cloud(canvas, {410, 330}, 0.7f, hex("#f3f0ff"), hex("#dcd2ff"), 0.9f);
    cloud(canvas, {230, 470}, 0.5f, hex("#fff5fb"), hex("#ffd3ea"), 0.85f);
    frostedHill(canvas, rolling(640, {{30, 470, 0.6f}, {10, 190, 1.8f}}), hex("#c9b4ff"), hex("#fff7fb"));
    // These two sticks end at 600 + 170 = 770 and 640 + 140 = 780. The next hill's crest is never
    // lower than 735 + 26 + 8 = 769, so it hides both ends.
    lollipop(canvas, {90, 600}, 44, 170, hex("#ff6fae"));
    lollipop(canvas, {455, 640}, 36, 140, hex("#ffa24c"));
    frostedHill(canvas, rolling(735, {{26, 560, 2.4f}, {8, 210, 0.5f}}), hex("#8fe8c8"), hex("#ffffff"));
    lollipop(canvas, {300, 720}, 28, 110, hex("#b57cff"));
    const Curve near = rolling(850, {{12, 420, 1.1f}, {5, 150, 0.2f}});
    frostedHill(canvas, near, hex("#c98a62"), hex("#ff9cc8"));
    Scatter rnd(21);
    const std::array<Color, 5> sprinkles{hex("#ffffff"), hex("#ffe066"), hex("#6fd8ff"), hex("#ff6f9c"),
                                         hex("#9dff8a")};
    for (int i = 0; i < 34; ++i) {
        const float x = rnd.range(10, kW - 10);
        // Centres start 34 pixels below the crest, 10 past the deepest drip of the icing, which
        // puts the sprinkles on the hill colour.
        const Vec2 p{x, rnd.range(near(x) + 34.0f, kH - 8.0f)};
        // Half a turn is enough, because the capsule extends equally both ways from its centre.
        const Vec2 d = direction(rnd.range(0, 180)) * 6.0f;
        paint(canvas, Shape::capsule(p - d, p + d, 2.6f), sprinkles[static_cast<std::size_t>(i) % sprinkles.size()]);
    }
}

// --- 5: deep sea (dark) ----------------------------------------------------------------------

void seaweed(Picture& canvas, float x, float height, float sway, Color color) {
    std::vector<Vec2> stem;
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        // The sway is multiplied by t, so the root stays fixed and the bend grows towards the tip;
        // a negative sway mirrors the plant. The root starts 10 pixels below the canvas, so its
        // round end is out of sight.
        stem.push_back({x + sway * std::sin(t * 2.4f * kPi) * t, kH + 10.0f - height * t});
    }
    paint(canvas, Shape::polyline(stem, 16.0f), color);
}

void deepSea(Picture& canvas) {
    sky(canvas, {{0.0f, hex("#1d7fbf")}, {0.45f, hex("#0f4d8c")}, {1.0f, hex("#0a2352")}});
    for (const auto& [x, lean] :
         std::array<std::pair<float, float>, 4>{{{80, 60}, {220, 40}, {350, -30}, {480, -70}}}) {
        // A ray starts above the canvas, 44 pixels wide, and spreads to 120 at y = 700, shifted
        // sideways by its lean. Its light fades to nothing at that depth, so the lower edge is
        // invisible.
        const std::array<Vec2, 4> ray{{{x - 22, -10}, {x + 22, -10}, {x + lean + 70, 700}, {x + lean - 50, 700}}};
        canvas.fill(local(Shape::polygon(ray)),
                    downwards(0, 700, evenStops({Color::white().withAlpha(0.12f), Color::white().withAlpha(0.0f)})));
    }
    // The same generator also places the stones on the sand at the end, so changing the number of
    // bubbles moves those too.
    Scatter rnd(8);
    for (int i = 0; i < 22; ++i) {
        const Vec2 p{rnd.range(15, kW - 15), rnd.range(60, 820)};
        const float r = rnd.range(4, 13);
        paint(canvas, Shape::ring(p, r - 1.8f, r), hex("#bfe9ff").withAlpha(0.4f));
        paint(canvas, Shape::circle(p + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.25f), Color::white().withAlpha(0.5f));
    }
    for (const auto& [at, s] :
         std::array<std::pair<Vec2, float>, 3>{{{{120, 420}, 1.0f}, {{400, 300}, 0.7f}, {{330, 600}, 0.8f}}}) {
        const Color fish = hex("#0c3a72").withAlpha(0.75f);
        paint(canvas, Shape::ellipse(at, Vec2{30, 15} * s), fish);
        const std::array<Vec2, 3> tail{at + Vec2{24, 0} * s, at + Vec2{48, -16} * s, at + Vec2{48, 16} * s};
        paint(canvas, Shape::roundedPolygon(tail, 4 * s), fish);
    }
    land(canvas, rolling(770, {{30, 380, 0.7f}, {12, 150, 2.0f}}), hex("#0c3563"), hex("#0b2e58"), hex("#12467a"));
    seaweed(canvas, 60, 230, 22, hex("#13705f"));
    seaweed(canvas, 92, 170, -16, hex("#1a8a6e"));
    seaweed(canvas, 470, 260, -24, hex("#13705f"));
    seaweed(canvas, 505, 180, 18, hex("#1a8a6e"));
    const Color coral = hex("#c8507e");
    // The side branches start on the stem or at another branch's end, so the round caps close the
    // joints. The stem's foot at y = 900 lies under the sand, whose crest is never lower than 894.
    const std::array<std::array<Vec2, 2>, 5> branches{{{{{300, 900}, {300, 820}}},
                                                       {{{300, 850}, {270, 800}}},
                                                       {{{300, 840}, {335, 790}}},
                                                       {{{270, 800}, {262, 770}}},
                                                       {{{335, 790}, {350, 762}}}}};
    for (const auto& b : branches) paint(canvas, Shape::capsule(b[0], b[1], 9), coral);
    const Curve sand = rolling(880, {{10, 330, 1.5f}, {4, 110, 0.3f}});
    land(canvas, sand, hex("#2b5a84"), hex("#1f4870"), hex("#3f74a0"));
    for (int i = 0; i < 8; ++i) {
        const float x = rnd.range(20, kW - 20);
        paint(canvas, Shape::ellipse({x, rnd.range(sand(x) + 20.0f, kH - 10.0f)}, {8, 5}), hex("#4b80ab"));
    }
}

// --- 6: volcano at night (dark) --------------------------------------------------------------

void volcano(Picture& canvas) {
    sky(canvas, {{0.0f, hex("#170a29")}, {0.5f, hex("#3a1240")}, {0.78f, hex("#7a2443")}});
    stars(canvas, {0, 0, kW, 400}, 40, 6, hex("#ffe4d0"));
    glow(canvas, {270, 560}, 300, hex("#ff7a3a").withAlpha(0.45f));
    Scatter rnd(13);
    Mask smoke;
    for (int i = 0; i < 5; ++i) {
        const Vec2 p{270.0f + rnd.range(-50, 50), 500.0f - static_cast<float>(i) * 60.0f};
        const Mask puff = local(Shape::circle(p, 34.0f + static_cast<float>(i) * 8.0f));
        // The mask starts out empty, so the first puff replaces it, and the later ones are joined
        // to it.
        smoke = smoke.empty() ? puff : smoke.united(puff);
    }
    // Blurring and filling the joined mask once gives even smoke; separate half-opaque puffs would
    // show their overlaps.
    canvas.fill(smoke.blurred(14.0f), hex("#4a2350"), 0.5f);
    const std::array<Vec2, 4> sideL{{{-40, 900}, {-40, 650}, {60, 640}, {200, 900}}};
    canvas.fill(local(Shape::roundedPolygon(sideL, 30)), hex("#27102d"));
    const std::array<Vec2, 4> cone{{{30, 930}, {220, 575}, {320, 575}, {510, 930}}};
    const Mask mountainMask = local(Shape::roundedPolygon(cone, 16));
    canvas.fill(mountainMask, downwards(575, 930, evenStops({hex("#3b1738"), hex("#24102a")})));
    // Painted over the cone's flat top, which runs from x = 220 to 320; the glowing ellipse
    // reaches 2 pixels past it on both sides.
    canvas.fill(local(Shape::ellipse({270, 578}, {52, 11})),
                linear({230, 578}, {310, 578}, evenStops({hex("#ff5a1f"), hex("#ffc04a"), hex("#ff5a1f")})));
    for (const float dir : {-1.0f, 1.0f}) {
        std::vector<Vec2> flow;
        for (int i = 0; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            // The stream moves from 18 to 113 pixels off the middle while falling 230. The sine
            // ripple isn't multiplied by the direction, so the two streams are not exact mirror
            // images.
            flow.push_back({270.0f + dir * (18.0f + 95.0f * t) + 9.0f * std::sin(t * 9.0f), 582.0f + 230.0f * t});
        }
        const Shape lava = Shape::polyline(flow, 11.0f);
        // The wider reach of 24 gives the 8-pixel blur room around the stream. The glow comes
        // first, so the lava and its bright core stay crisp on top.
        canvas.outerGlow(local(lava, 24), {.blur = 8.0f, .color = hex("#ff6a2a"), .strength = 0.8f});
        paint(canvas, lava, hex("#ff8a2a"));
        paint(canvas, Shape::polyline(flow, 4.0f), hex("#ffd06a"));
    }
    for (int i = 0; i < 26; ++i) {
        const Vec2 p{270.0f + rnd.range(-120, 120), rnd.range(300, 560)};
        paint(canvas, Shape::circle(p, rnd.range(1.5f, 3.2f)), hex("#ffb35a").withAlpha(rnd.range(0.5f, 0.95f)));
    }
    // The foreground covers the feet of the mountain: the cone ends at y = 930, and this crest is
    // never lower than 905.
    land(canvas, rolling(890, {{10, 400, 0.8f}, {5, 150, 2.2f}}), hex("#1c0b21"), hex("#120616"), hex("#3a1536"));
}

// --- 7: tropical beach -----------------------------------------------------------------------

void palm(Picture& canvas, Vec2 base, float s) {
    std::vector<Vec2> trunk;
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        // The squared term makes the trunk lean more towards the top: at scale 1 it is 15 to the
        // left at half height and 60 at the crown, 260 up.
        trunk.push_back(base + Vec2{-60.0f * t * t, -260.0f * t} * s);
    }
    paint(canvas, Shape::polyline(trunk, 24 * s), hex("#b8793f"));
    // Every second point gets a bark ring, skipping the foot and the crown.
    for (std::size_t i = 1; i < trunk.size(); i += 2)
        paint(canvas, Shape::line(trunk[i] + Vec2{-11, 0} * s, trunk[i] + Vec2{11, -4} * s, 4 * s), hex("#94602f"));
    const Vec2 crown = trunk.back();
    // Angles are in degrees, with -90 pointing straight up because y grows downwards. A frond's
    // centre is 50 units out from the crown and 14 lower, and the leaf turns around that centre.
    for (const float angle : {-165.0f, -128.0f, -90.0f, -52.0f, -15.0f, 20.0f}) {
        const Vec2 mid = crown + direction(angle) * 50.0f * s + Vec2{0, 14} * s;
        const float tilt = angle + (angle < -90.0f ? -14.0f : 14.0f);  // fronds droop outwards
        paint(canvas, Shape::ellipse(mid, Vec2{56, 14} * s).rotated(tilt, mid), hex("#2fae52"));
        paint(canvas, Shape::line(crown, mid + direction(tilt) * 40.0f * s, 4 * s), hex("#64d27a"));
    }
    for (const float dx : {-10.0f, 8.0f})
        paint(canvas, Shape::circle(crown + Vec2{dx, 12} * s, 10 * s), hex("#8a5a2a"));
}

void beach(Picture& canvas) {
    sky(canvas, {{0.0f, hex("#4fcbff")}, {0.5f, hex("#a6ebff")}, {0.62f, hex("#d8f8ff")}});
    glow(canvas, {110, 150}, 170, hex("#fff7c8").withAlpha(0.85f));
    paint(canvas, Shape::circle({110, 150}, 50), hex("#ffe86a"));
    cloud(canvas, {390, 230}, 0.9f, Color::white(), hex("#e2f5ff"), 0.95f);
    cloud(canvas, {200, 420}, 0.6f, Color::white(), hex("#e2f5ff"), 0.9f);
    const std::array<Vec2, 4> isle{{{330, 602}, {370, 580}, {430, 578}, {470, 602}}};
    canvas.fill(local(Shape::roundedPolygon(isle, 10)), hex("#57b98a"));
    // The sea starts at y = 600, so it covers the island's base at 602 and makes a straight
    // horizon.
    canvas.fill(below(canvas, [](float) { return 600.0f; }),
                downwards(600, 820, evenStops({hex("#46d0e6"), hex("#1ea7d0")})));
    Scatter rnd(17);
    for (int i = 0; i < 14; ++i) {
        const Vec2 p{rnd.range(20, kW - 20), rnd.range(620, 780)};
        const float len = rnd.range(14, 30);
        paint(canvas, Shape::capsule(p, p + Vec2{len, 0}, 2.2f), Color::white().withAlpha(0.55f));
    }
    // The shore is built from one curve at three offsets: foam 9 pixels above it, darker wet sand
    // on it and dry sand 10 below. They must be painted in this order, as each covers what lies
    // beneath it, including waves that fall too low.
    const Curve shore = rolling(790, {{14, 360, 0.9f}, {6, 140, 2.4f}});
    canvas.fill(below(canvas, [&shore](float x) { return shore(x) - 9.0f; }), Color::white().withAlpha(0.85f));
    canvas.fill(below(canvas, shore), hex("#f5d58c"));
    canvas.fill(below(canvas, [&shore](float x) { return shore(x) + 10.0f; }),
                downwards(800, kH, evenStops({hex("#ffe6a8"), hex("#ffd88a")})));
    palm(canvas, {490, 900}, 1.0f);
    for (int i = 0; i < 3; ++i) {
        // Starfish and shells stay left of the palm's foot at x = 490. They continue the generator
        // used for the waves, so the number of waves affects where they land.
        const Vec2 p{rnd.range(40, 360), rnd.range(850, 930)};
        paint(canvas, Shape::star(p, 14, 6, 5, rnd.range(0, 60), 3), hex("#ff8a5c"));
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 p{rnd.range(30, 400), rnd.range(840, 940)};
        paint(canvas, Shape::ellipse(p, {7, 5}), hex("#fff4e0"));
    }
}

using Scene = void (*)(Picture&);
// The position in this table is the background id, so reordering it changes which picture an id
// gives. Raising kBackgroundCount without adding a scene would leave a null pointer at the end,
// with no compile error.
constexpr std::array<Scene, kBackgroundCount> kScenes{meadow,    nightCity, desert,  snowyMountains,
                                                      candyLand, deepSea,   volcano, beach};

}  // namespace

// Paints over the given canvas without resizing or rescaling, so it should measure
// kBackgroundWidth by kBackgroundHeight. The check comes before the cast, because a negative id
// would turn into a huge index.
void drawBackground(Picture& canvas, int id) {
    if (id < 0 || id >= kBackgroundCount)
        throw std::out_of_range("no background " + std::to_string(id) + " (there are " +
                                std::to_string(kBackgroundCount) + ")");
    kScenes[static_cast<std::size_t>(id)](canvas);
}

}  // namespace content::art
