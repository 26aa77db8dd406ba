/*
 * Paints the icon back to front on one canvas, from positions given in design units that
 * IconCanvas turns into pixels. The sky tile comes first and draws its own shadow outside the
 * tile. The balls, bolts and cannon then go on top, clipped to that same tile, so their shadows
 * can't spill into the transparent margin. Below 40 pixels the helpers leave out highlights,
 * clouds, bolt outlines and the second ball.
 */
#include "content/art/AppIcon.h"

#include <stdexcept>
#include <string>

#include "content/kit/paint/PaintKit.h"

namespace content::art {

using namespace kit::paint;

namespace {

// Laid out on a 256-pixel design and scaled to the size asked for.
constexpr float kDesign = 256.0f;
const Color kInk = hex("#2a2238");

// Couples the picture with its scale, so a helper needs just this one object. Positions and
// lengths must pass through at(), len() or box(); a raw number would stay the same size in pixels
// at any icon size.
class IconCanvas {
public:
    // A 64-pixel icon has a scale of 64 / 256 = 0.25, so a design length of 52 becomes 13 pixels.
    explicit IconCanvas(int size) : picture(size, size), scale_(static_cast<float>(size) / kDesign) {}

    Vec2 at(float x, float y) const { return Vec2{x, y} * scale_; }
    float len(float design) const { return design * scale_; }
    Box box(float x0, float y0, float x1, float y1) const { return {len(x0), len(y0), len(x1), len(y1)}; }
    /// Fine strokes and highlights only add noise at small sizes.
    bool small() const { return picture.width() < 40; }

    Picture picture;

private:
    float scale_;
};

// Shared by the sky and by the clip in drawAppIcon, so the painted tile and the clipped contents
// have the same edge. The 14-unit margin leaves room for the tile's shadow.
Shape tileShape(const IconCanvas& icon) { return Shape::roundedRect(icon.box(14, 14, 242, 242), icon.len(52)); }

void drawSky(IconCanvas& icon) {
    Picture& canvas = icon.picture;
    const Shape tile = tileShape(icon);
    // Adding 1 after the truncation keeps this at one pixel or more: 10 + 1 = 11 at size 256, but
    // 0 + 1 = 1 at size 16.
    const Mask mask = canvas.mask(tile, static_cast<int>(icon.len(10)) + 1);
    canvas.dropShadow(mask, {.offset = icon.at(0, 4), .blur = icon.len(4), .color = kInk.withAlpha(0.45f)});
    canvas.fill(mask, vertical(tile.bounds(), hex("#7fdcff"), hex("#3c8ff2")));
    canvas.clipped(mask, [&] {
        if (!icon.small())
            for (const auto& [x, y, r] : {std::tuple{186.0f, 160.0f, 18.0f}, {208.0f, 150.0f, 24.0f}, {230.0f, 162.0f, 16.0f}})
                canvas.fill(Shape::circle(icon.at(x, y), icon.len(r)), Color::white(), 0.55f);
        // The centre lies below the design's bottom edge, so just the crest shows: the ellipse
        // tops out at 318 - 112 = 206, and the tile ends at 242.
        const Shape hill = Shape::ellipse(icon.at(128, 318), icon.at(210, 112));
        const Mask hillMask = canvas.mask(hill);
        canvas.fill(hillMask, vertical(hill.bounds(), hex("#8be35f"), hex("#2f9a3e")));
        canvas.innerShadow(hillMask, {.offset = icon.at(0, 5), .blur = icon.len(3),
                                      .color = Color::white().withAlpha(0.45f)});
    });
    // Drawn after the clipped scenery, so the hill and clouds can't cover the rim; the balls,
    // painted later, can.
    canvas.stroke(tile, icon.len(6), hex("#1d4fa8"), Align::Inside);
}

/// One part of the cannon in the house style: shadow, top-lit fill, shaded rim, dark outline.
void cannonPart(IconCanvas& icon, const Shape& shape, Color color) {
    Picture& canvas = icon.picture;
    // The order matters: the shadow goes under the fill, the shading and gloss go over it, and the
    // outline comes last to cover the edges of both.
    const Mask mask = canvas.mask(shape, static_cast<int>(icon.len(8)) + 1);
    canvas.dropShadow(mask, {.offset = icon.at(0, 4), .blur = icon.len(3), .color = kInk.withAlpha(0.35f)});
    canvas.fill(mask, vertical(shape.bounds(), lighten(color, 0.25f), shade(color, 0.15f)));
    canvas.innerShadow(mask, {.offset = icon.at(-2, -4), .blur = icon.len(3), .color = shade(color, 0.45f).withAlpha(0.6f)});
    if (!icon.small())
        canvas.gloss(mask, {.region = {0.1f, 0.06f, 0.75f, 0.42f}, .tilt = -12.0f, .color = Color::white().withAlpha(0.5f)});
    canvas.stroke(shape, icon.len(5), kInk, Align::Inside);
}

void drawCannon(IconCanvas& icon) {
    // The player's first cannon: a blue cart with a star, a gold turret and a steel barrel.
    const Color barrel = hex("#5b6f8f"), turret = hex("#ffc53a"), body = hex("#3f8cff"), wheel = hex("#4a3d6b");
    // Painted from the barrel forwards, so overlaps hide the joints: the turret starts at 164 and
    // covers the barrel's end at 180, and the body starts at 180 and covers the turret's end at
    // 190. The parts are symmetric around x = 128.
    cannonPart(icon, Shape::roundedRect(icon.box(114, 138, 142, 180), icon.len(8)), barrel);
    cannonPart(icon, Shape::roundedRect(icon.box(106, 128, 150, 146), icon.len(7)), barrel);
    cannonPart(icon, Shape::roundedRect(icon.box(98, 164, 158, 190), icon.len(12)), turret);
    cannonPart(icon, Shape::roundedRect(icon.box(78, 180, 178, 220), icon.len(18)), body);
    icon.picture.fill(Shape::star(icon.at(128, 200), icon.len(13), icon.len(6), 5, 0.0f, icon.len(1.5f)), Color::white());
    for (const float x : {98.0f, 158.0f}) {
        cannonPart(icon, Shape::circle(icon.at(x, 222), icon.len(16)), wheel);
        icon.picture.fill(Shape::circle(icon.at(x, 222), icon.len(6)), hex("#ffd35c"));
    }
}

void drawBolts(IconCanvas& icon) {
    Picture& canvas = icon.picture;
    for (const float x : {118.0f, 138.0f}) {
        // The round lower end reaches 122 + 5.5 = 127.5, just above the muzzle's top edge at 128.
        const Shape bolt = Shape::capsule(icon.at(x, 106), icon.at(x, 122), icon.len(5.5f));
        const Mask mask = canvas.mask(bolt, static_cast<int>(icon.len(10)) + 1);
        canvas.outerGlow(mask, {.blur = icon.len(4), .color = hex("#fff3a0"), .strength = 0.9f});
        canvas.fill(mask, vertical(bolt.bounds(), Color::white(), hex("#ffd84a")));
        if (!icon.small()) canvas.stroke(bolt, icon.len(2.5f), hex("#e08a00"), Align::Inside);
    }
}

/// A glossy ball of `color` with angry eyes, `r` design pixels across its radius.
void drawBall(IconCanvas& icon, Vec2 designCentre, float r, Color color, bool face) {
    Picture& canvas = icon.picture;
    const Vec2 c = icon.at(designCentre.x, designCentre.y);
    const float radius = icon.len(r);
    // Maps ball units to pixels: (0, 0) is the centre and (0, -1) the topmost point, so the face
    // scales with the ball.
    const auto on = [&](float x, float y) { return c + Vec2{x, y} * radius; };
    const Shape disc = Shape::circle(c, radius);
    const Mask mask = canvas.mask(disc, static_cast<int>(icon.len(10)) + 1);
    canvas.dropShadow(mask, {.offset = icon.at(0, 4), .blur = icon.len(4), .color = kInk.withAlpha(0.4f)});
    // The light's centre is 0.48 radii off the middle, so the farthest edge is 1.48 radii away,
    // and 1.55 reaches past it.
    canvas.fill(mask, radial(on(-0.3f, -0.38f), radius * 1.55f,
                             {{0.0f, lighten(color, 0.55f)}, {0.35f, color}, {1.0f, shade(color, 0.4f)}}));
    canvas.innerShadow(mask, {.offset = icon.at(-3, -5), .blur = icon.len(4), .color = shade(color, 0.55f).withAlpha(0.5f)});
    canvas.stroke(disc, icon.len(5), shade(color, 0.62f, -8.0f), Align::Inside);
    if (!icon.small())
        canvas.gloss(mask, {.region = {0.16f, 0.07f, 0.62f, 0.34f}, .tilt = -32.0f, .blur = icon.len(1.5f),
                            .color = Color::white().withAlpha(0.8f), .fade = 0.85f});
    if (!face) return;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = on(0.34f * side, -0.08f);
        const Vec2 radii{radius * 0.2f, radius * 0.25f};
        canvas.fill(Shape::ellipse(eye, radii).expanded(radius * 0.05f), kInk);
        canvas.fill(Shape::ellipse(eye, radii), Color::white());
        // The pupil moves towards the other eye and slightly down, by fractions of the eye's own
        // radii.
        canvas.fill(Shape::circle(eye + Vec2{-0.35f * side * radii.x, radii.y * 0.25f}, radii.x * 0.55f), kInk);
        // Brows slanting down to the middle: the ball means it.
        canvas.fill(Shape::line(on(0.58f * side, -0.5f), on(0.12f * side, -0.3f), radius * 0.13f), kInk);
    }
    canvas.fill(Shape::capsule(on(-0.2f, 0.42f), on(0.2f, 0.42f), radius * 0.07f), kInk);
}

}  // namespace

engine::Image drawAppIcon(int size) {
    // Checked before the canvas is created, so a bad size never reaches Picture.
    if (size < kAppIconMinSize || size > kAppIconMaxSize)
        throw std::invalid_argument("icon size " + std::to_string(size) + " is outside " +
                                    std::to_string(kAppIconMinSize) + ".." + std::to_string(kAppIconMaxSize));
    IconCanvas icon(size);
    drawSky(icon);
    icon.picture.clipped(icon.picture.mask(tileShape(icon)), [&] {
        if (!icon.small()) drawBall(icon, {60, 92}, 24, hex("#ff9f1c"), true);
        drawBolts(icon);
        // Comes after the bolts, so the ball covers the tip of the right one, which reaches up to
        // about y = 100 inside the ball's edge.
        drawBall(icon, {160, 62}, 48, hex("#ff4d5e"), true);
        drawCannon(icon);
    });
    return icon.picture.image();
}

}  // namespace content::art
