/*
 * Paints the play scene's single-picture effects from circles, stars and paths, layering each one
 * on a canvas, so the order of the fill calls decides what shows. Registration at the end ties
 * each sprite path to a canvas size and a painter, which gets a canvas of that size when the
 * sprite is drawn. Helpers supply the soft glows, lumpy clouds and uneven stars. Uneven sizes come
 * from fixed tables, not random numbers, so a picture comes out the same each time. Pixel
 * coordinates grow downward, and 256 pixels make one world unit.
 */
#include "content/art/EffectArt.h"

#include <array>
#include <span>
#include <vector>

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Path.h"
#include "content/kit/paint/Sprites.h"

namespace content::art {

using namespace kit::paint;

namespace {

constexpr float kPpu = kEffectPixelsPerUnit;

Vec2 middleOf(const Picture& canvas) { return canvas.box().center(); }
// Reads the width alone, so it gives the true half side just for square canvases; the drop and the
// streak place their shapes from their own constants instead.
float halfSideOf(const Picture& canvas) { return static_cast<float>(canvas.width()) * 0.5f; }

/// White light fading out to nothing at `radius`, `peak` strong at the centre.
RadialGradient glowPaint(Vec2 center, float radius, Color color, float peak = 1.0f) {
    // Every stop scales with `peak`: at 0.55 the alphas run 0.55, 0.44, 0.19, 0. The last stop
    // keeps the colour and loses just its alpha.
    return radial(center, radius,
                  {{0.0f, color.withAlpha(peak)},
                   {0.3f, color.withAlpha(peak * 0.8f)},
                   {0.6f, color.withAlpha(peak * 0.35f)},
                   {1.0f, color.withAlpha(0.0f)}});
}

/// Lumps of fixed, uneven sizes around a core: reads as a cloud or a fireball.
Mask lumpyBlob(const Picture& canvas, Vec2 center, float radius, int lumps, float turnDegrees) {
    static constexpr std::array<float, 9> kLumpSize{1.0f, 0.82f, 0.93f, 0.76f, 0.98f, 0.85f, 0.9f, 0.79f, 0.95f};
    // The core reaches 0.62 of the radius and the lumps start no further out than 0.2, so the
    // union has no gaps. The largest lump ends at 0.52 + 0.42 = 0.94 of the radius, which keeps
    // the whole blob inside it.
    Mask blob = canvas.mask(Shape::circle(center, radius * 0.62f));
    for (int i = 0; i < lumps; ++i) {
        const float k = kLumpSize[static_cast<std::size_t>(i) % kLumpSize.size()];
        const Vec2 at = center + direction(turnDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(lumps)) *
                                     (radius * 0.52f);
        blob = blob.united(canvas.mask(Shape::circle(at, radius * 0.42f * k)));
    }
    return blob;
}

/// A star whose tips reach uneven lengths (`reach`, fractions of `outer`, reused in turn).
Shape jaggedStar(Vec2 center, float outer, float inner, int points, float turnDegrees, std::span<const float> reach) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Even corners are tips and odd ones are valleys, 180 / points degrees apart, starting
        // straight up when the turn is 0. `reach` must not be empty, because its size is the
        // divisor here.
        const bool tip = i % 2 == 0;
        const float r = tip ? outer * reach[static_cast<std::size_t>(i / 2) % reach.size()] : inner;
        corners.push_back(center + direction(turnDegrees - 90.0f + 180.0f * static_cast<float>(i) /
                                                                      static_cast<float>(points)) *
                                       r);
    }
    return Shape::roundedPolygon(corners, 2.0f);
}

// --- blood drop ------------------------------------------------------------------------------
// Light greys under a pure white highlight: the ball's colour tints the body and the highlight
// still stands out as the gloss.

constexpr int kDropWidth = 60, kDropHeight = 77;

Shape dropShape() {
    const float r = 22.0f;
    // The bulb's centre lands at (30, 50), so its round bottom ends at y = 72 and leaves 5 pixels
    // below it.
    const Vec2 bulb{kDropWidth * 0.5f, kDropHeight - r - 5.0f};
    const Vec2 tip{kDropWidth * 0.5f, 4.0f};
    // Both joints sit 10.3 pixels above the bulb's centre, since y grows downward and -28 and 208
    // degrees have the same negative sine.
    const Vec2 right = bulb + direction(-28.0f) * r, left = bulb + direction(208.0f) * r;
    Path drop;
    drop.moveTo(tip)
        .quadTo({bulb.x + r * 0.35f, tip.y + (bulb.y - tip.y) * 0.45f}, right)
        .arc(bulb, r, -28.0f, 208.0f)
        .quadTo({bulb.x - r * 0.35f, tip.y + (bulb.y - tip.y) * 0.45f}, left)
        .lineTo(tip)
        .close();
    return Shape::path(drop);
}

void drawBloodDrop(Picture& canvas) {
    const Shape drop = dropShape();
    const Mask mask = canvas.mask(drop, 6);
    const Box box = drop.bounds();
    canvas.fill(mask, radial(box.at(0.35f, 0.55f), box.height() * 0.7f,
                             {{0.0f, hex("#e4e4e8")}, {0.5f, hex("#d0d0d6")}, {1.0f, hex("#96969f")}}));
    canvas.innerShadow(mask, {.offset = {-3.0f, -4.0f}, .blur = 3.0f, .color = hex("#70707c").withAlpha(0.5f)});
    // Aligned inside, the outline adds nothing to the drop's width, and it covers the edge of the
    // shading drawn before it.
    canvas.stroke(drop, 2.0f, hex("#8c8c96"), Align::Inside);
    const Vec2 shine = box.at(0.34f, 0.62f);
    // The highlights come after the shading and the outline so that neither dulls their white.
    canvas.fill(Shape::ellipse(shine, {5.0f, 9.0f}).rotated(20.0f, shine), Color::white());
    canvas.fill(Shape::circle(box.at(0.44f, 0.42f), 2.2f), Color::white(), 0.8f);
}

// --- dust puff -------------------------------------------------------------------------------

constexpr int kDustSide = 128;

void drawDustPuff(Picture& canvas) {
    const Vec2 c = middleOf(canvas) + Vec2{0.0f, 3.0f};
    // With a radius of 50 the lumps end at most 47 pixels from the centre, so on the 128 pixel
    // canvas at least 14 remain for the blur and the glow. A larger radius eats into that room.
    const Mask cloud = lumpyBlob(canvas, c, 50.0f, 7, -20.0f).blurred(3.5f);
    const Box box = Box::around(c, {56.0f, 56.0f});
    canvas.outerGlow(cloud, {.blur = 5.0f, .color = Color::white().withAlpha(0.45f)});
    canvas.fill(cloud, vertical(box, Color::white(), hex("#e6e0da")));
    canvas.innerShadow(cloud, {.offset = {0.0f, -8.0f}, .blur = 7.0f, .color = hex("#bdb3aa").withAlpha(0.4f)});
    const Vec2 light = c + Vec2{-14.0f, -16.0f};
    canvas.fill(Shape::circle(light, 20.0f), glowPaint(light, 20.0f, Color::white()));
}

// --- burst -----------------------------------------------------------------------------------

constexpr int kRingSide = 256;
constexpr int kStreakWidth = 26, kStreakHeight = 128;
// Sides are world sizes times 256: 0.6 units is 153.6, rounded to 154.
constexpr int kPuffSide = 154;

void drawBurstRing(Picture& canvas) {
    const Vec2 c = middleOf(canvas);
    const float r = halfSideOf(canvas) - 2.0f;
    const Color w = Color::white();
    // The shape is a full disc; the gradient alone makes the ring, so neither edge is hard. With r
    // = 126 it is clear up to 63 pixels and fully white from about 98 to 108.
    canvas.fill(Shape::circle(c, r), radial(c, r,
                                            {{0.0f, w.withAlpha(0.0f)},
                                             {0.5f, w.withAlpha(0.0f)},
                                             {0.66f, w.withAlpha(0.55f)},
                                             {0.78f, w.withAlpha(1.0f)},
                                             {0.86f, w.withAlpha(1.0f)},
                                             {0.94f, w.withAlpha(0.4f)},
                                             {1.0f, w.withAlpha(0.0f)}}));
}

void drawBurstStreak(Picture& canvas) {
    const float x = kStreakWidth * 0.5f;
    const float head = 9.0f;
    // The head's centre is at (13, 116) and its bottom at 125, 3 pixels from the edge. The bottom
    // of the picture is the sprite's local -y, the end that must lead in flight.
    const Vec2 bulb{x, kStreakHeight - head - 3.0f};
    Path streak;
    streak.moveTo({x, 3.0f})
        .quadTo({x + head * 0.5f, bulb.y * 0.5f}, bulb + Vec2{head, 0.0f})
        .arc(bulb, head, 0.0f, 180.0f)
        .quadTo({x - head * 0.5f, bulb.y * 0.5f}, {x, 3.0f})
        .close();
    const Shape shape = Shape::path(streak);
    const Mask mask = canvas.mask(shape, 4);
    const Color w = Color::white();
    // The tail starts at alpha 0 and reaches 0.8 at y = 70.8, so the streak seems to thin out
    // behind its head.
    const LinearGradient fade = linear({x, 3.0f}, {x, bulb.y}, {{0.0f, w.withAlpha(0.0f)}, {0.6f, w.withAlpha(0.8f)},
                                                                 {1.0f, w}});
    canvas.outerGlow(mask, {.blur = 2.0f, .color = w.withAlpha(0.6f)});
    canvas.fill(mask, fade);
}

void drawBurstPuff(Picture& canvas) {
    const Vec2 c = middleOf(canvas);
    // The disc touches the canvas edges, but the glow has fallen to nothing there, so no cut
    // shows.
    canvas.fill(Shape::circle(c, halfSideOf(canvas)), glowPaint(c, halfSideOf(canvas), Color::white()));
}

// --- flashes ---------------------------------------------------------------------------------

constexpr int kPowerUpSide = 384;
constexpr int kRocketSide = 256;
constexpr int kBombSide = 384;

void drawPowerUp(Picture& canvas) {
    const Vec2 c = middleOf(canvas);
    const float r = halfSideOf(canvas);
    static constexpr std::array<float, 4> kLong{1.0f, 0.78f, 0.92f, 0.72f};
    static constexpr std::array<float, 3> kShort{0.62f, 0.5f, 0.56f};
    const Color gold = hex("#ffd84a"), pale = hex("#fff8d6");
    canvas.fill(Shape::circle(c, r), glowPaint(c, r * 0.8f, gold, 0.45f));
    // Twelve rays lie 30 degrees apart, so a turn of 15 puts these short ones midway between the
    // long ones. Their longest tips end near 117 pixels, just before the gradient runs out at 119.
    canvas.fill(jaggedStar(c, r * 0.98f, r * 0.12f, 12, 15.0f, kShort),
                radial(c, r * 0.62f, {{0.0f, pale}, {0.5f, gold.withAlpha(0.85f)}, {1.0f, gold.withAlpha(0.0f)}}));
    // The gradient ends exactly at the longest tip. A ray of reach 0.72 stops earlier, where the
    // gold still has an alpha of about 0.65, so shorter rays end more visibly.
    canvas.fill(jaggedStar(c, r * 0.98f, r * 0.14f, 12, 0.0f, kLong),
                radial(c, r * 0.98f, {{0.0f, Color::white()}, {0.35f, pale}, {0.7f, gold.withAlpha(0.7f)},
                                      {1.0f, gold.withAlpha(0.0f)}}));
    canvas.fill(Shape::circle(c, r * 0.5f), glowPaint(c, r * 0.5f, hex("#ffe98a")));
    canvas.fill(Shape::circle(c, r * 0.26f), glowPaint(c, r * 0.26f, Color::white()));
    const Mask core = canvas.mask(Shape::circle(c, r * 0.1f), 8);
    canvas.outerGlow(core, {.blur = 6.0f, .color = Color::white()});
    canvas.fill(core, Color::white());
}

// Sizes are fractions of the half side, so one look keeps its proportions on a canvas of another
// size.
struct BlastLook {
    Color spikes, rim, body, core;
    int spikeCount;
    float spikeReach;  // of the half side
    float blobRadius;  // of the half side
};

/// An explosion: uneven spikes behind a lumpy fireball that brightens to a hot core.
void drawBlast(Picture& canvas, const BlastLook& look) {
    const Vec2 c = middleOf(canvas);
    const float r = halfSideOf(canvas);
    static constexpr std::array<float, 5> kReach{1.0f, 0.74f, 0.9f, 0.68f, 0.84f};
    // The valleys must stay under the fireball or the spikes would look detached. For the rocket
    // they lie at 128 * 0.56 * 0.8 = 57 pixels, while even the smallest lump reaches 60.
    const Shape spikes = jaggedStar(c, r * look.spikeReach, r * look.blobRadius * 0.8f, look.spikeCount, 8.0f, kReach);
    const Mask spikeMask = canvas.mask(spikes, 16);
    canvas.outerGlow(spikeMask, {.blur = 8.0f, .color = look.spikes.withAlpha(0.7f)});
    canvas.fill(spikeMask, radial(c, r * look.spikeReach,
                                  {{0.0f, look.body}, {0.6f, look.spikes}, {1.0f, look.spikes.withAlpha(0.6f)}}));

    const float blobR = r * look.blobRadius;
    const Mask blob = lumpyBlob(canvas, c, blobR, 8, 12.0f);
    canvas.fill(blob, look.rim);
    // A smaller blob, shifted up and left, leaves the rim colour showing more widely at the lower
    // right. Its different lump count and turn keep the two outlines from running parallel.
    const Mask inner = lumpyBlob(canvas, c + Vec2{-blobR * 0.05f, -blobR * 0.08f}, blobR * 0.78f, 7, 40.0f);
    canvas.fill(inner.blurred(2.0f), radial(c, blobR * 0.8f, {{0.0f, look.core}, {0.55f, look.body},
                                                               {1.0f, mix(look.body, look.rim, 0.4f)}}));
    canvas.fill(Shape::circle(c, blobR * 0.42f), glowPaint(c, blobR * 0.42f, Color::white(), 0.9f));
}

void drawRocketFlash(Picture& canvas) {
    // Designated initialisers must keep the order in which BlastLook declares its fields.
    drawBlast(canvas, {.spikes = hex("#ff8a1f"),
                       .rim = hex("#ff6a10"),
                       .body = hex("#ffc21f"),
                       .core = hex("#fff6b0"),
                       .spikeCount = 10,
                       .spikeReach = 0.94f,
                       .blobRadius = 0.56f});
}

void drawBombFlash(Picture& canvas) {
    const Vec2 c = middleOf(canvas);
    const float r = halfSideOf(canvas);
    canvas.fill(Shape::circle(c, r), glowPaint(c, r, hex("#ff5a1f"), 0.55f));  // the heat around the blast
    drawBlast(canvas, {.spikes = hex("#e8281e"),
                       .rim = hex("#d92a12"),
                       .body = hex("#ff7a1a"),
                       .core = hex("#ffe27a"),
                       .spikeCount = 14,
                       .spikeReach = 0.9f,
                       .blobRadius = 0.6f});
}

// --- shot and hit ----------------------------------------------------------------------------

constexpr int kMuzzleSide = 160;
// The disc is 256 pixels across, which leaves 8 on each side.
constexpr int kHitFlashSide = 272;  // the ball disc (radius 0.5) plus a little soft edge

/// A small hot star at the muzzle, its long rays pointing up the barrel's way.
void drawMuzzleFlash(Picture& canvas) {
    const Vec2 c = middleOf(canvas);
    const float r = halfSideOf(canvas);
    // One reach for each of the eight rays, clockwise from the top: the upward ray is longest at
    // 1.0, the downward one has 0.62, and left mirrors right. Another ray count or turn would
    // break that balance.
    static constexpr std::array<float, 8> kReach{1.0f, 0.55f, 0.7f, 0.5f, 0.62f, 0.5f, 0.7f, 0.55f};
    const Color warm = hex("#ffe27a");
    canvas.fill(Shape::circle(c, r), glowPaint(c, r * 0.9f, warm, 0.55f));
    canvas.fill(jaggedStar(c, r * 0.96f, r * 0.2f, 8, 0.0f, kReach),
                radial(c, r * 0.96f, {{0.0f, Color::white()}, {0.4f, hex("#fff6c8")}, {1.0f, warm.withAlpha(0.0f)}}));
    canvas.fill(Shape::circle(c, r * 0.28f), glowPaint(c, r * 0.28f, Color::white()));
}

/// A plain white disc the size of a ball, softening at its rim.
void drawHitFlash(Picture& canvas) {
    const Vec2 c = middleOf(canvas);
    // Measured in world units rather than from the canvas, so the disc matches the ball. The half
    // side would give 136 pixels instead of 128 and overhang it.
    const float r = 0.5f * kPpu;
    canvas.fill(Shape::circle(c, r), radial(c, r, {{0.0f, Color::white()}, {0.82f, Color::white().withAlpha(0.95f)},
                                                   {1.0f, Color::white().withAlpha(0.0f)}}));
}

}  // namespace

// Sizes here must agree with the constants the painters use: the drop, the streak, the dust and
// the hit flash hold fixed pixel measures, and painters that call halfSideOf need a square canvas.
void registerEffectArt() {
    const SpriteOptions centred{.pixelsPerUnit = kPpu};
    registerSprite(kBloodDropArt, kDropWidth, kDropHeight, centred, drawBloodDrop);
    registerSprite(kDustPuffArt, kDustSide, kDustSide, centred, drawDustPuff);
    registerSprite(kBurstRingArt, kRingSide, kRingSide, centred, drawBurstRing);
    registerSprite(kBurstStreakArt, kStreakWidth, kStreakHeight, centred, drawBurstStreak);
    registerSprite(kBurstPuffArt, kPuffSide, kPuffSide, centred, drawBurstPuff);
    registerSprite(kPowerUpArt, kPowerUpSide, kPowerUpSide, centred, drawPowerUp);
    registerSprite(kRocketFlashArt, kRocketSide, kRocketSide, centred, drawRocketFlash);
    registerSprite(kBombFlashArt, kBombSide, kBombSide, centred, drawBombFlash);
    registerSprite(kMuzzleFlashArt, kMuzzleSide, kMuzzleSide, centred, drawMuzzleFlash);
    registerSprite(kHitFlashArt, kHitFlashSide, kHitFlashSide, centred, drawHitFlash);
}

}  // namespace content::art
