/*
 * Draws the rocket and bomb explosions as numbered frames of one animation. Registration gives
 * each frame a time t, and its painter calls one function per layer, all working from the same
 * centre, radius, colour set and t. Each layer maps t through its own ramps, so spikes, fireball,
 * shock ring, sparks and smoke start and end at different moments. Nothing carries over between
 * frames, so they can be drawn in any order.
 */
#include "content/art/FlashFrames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/EffectArt.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"

namespace content::art {

using namespace kit::paint;

namespace {

// These sides equal those of the single flash pictures in EffectArt.cpp, so both kinds have the
// same world size; change them together to keep that.
constexpr int kRocketSide = 256;
constexpr int kBombSide = 384;

// Holds what differs between the two explosions; the timing is shared and lives in the layer
// functions.
struct FlashLook {
    Color hot;     // the pop and the fireball's heart
    Color flame;   // the fireball's body
    Color rim;     // its outer edge, where it cools first
    Color smoke;   // what it cools into
    Color spark;
    int spikes;
    int sparks;
    int smokePuffs;
    float smokeStrength;  // peak opacity of the smoke
};

const FlashLook kRocketLook{.hot = hex("#fff7c2"),
                            .flame = hex("#ffc21f"),
                            .rim = hex("#ff6a10"),
                            .smoke = hex("#8a7f86"),
                            .spark = hex("#ffe35a"),
                            .spikes = 10,
                            .sparks = 9,
                            .smokePuffs = 6,
                            .smokeStrength = 0.55f};

const FlashLook kBombLook{.hot = hex("#ffe9a0"),
                          .flame = hex("#ff7a1a"),
                          .rim = hex("#d92a12"),
                          .smoke = hex("#5e5460"),
                          .spark = hex("#ffb22e"),
                          .spikes = 14,
                          .sparks = 12,
                          .smokePuffs = 8,
                          .smokeStrength = 0.75f};

// Fast at first, then slowing: 0.5 gives 0.75. Inputs must stay within 0..1, because the curve
// turns back down after 1.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
/// 0 before `from`, rising to 1 at `to`.
float ramp(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }

/// Light fading from `peak` at the centre to nothing at `radius`.
RadialGradient glow(Vec2 c, float radius, Color color, float peak) {
    return radial(c, radius, {{0.0f, color.withAlpha(peak)}, {0.4f, color.withAlpha(peak * 0.6f)},
                              {1.0f, color.withAlpha(0.0f)}});
}

/// Uneven lumps around a core; `spread` pushes the lumps apart as the ball breaks up.
Mask lumps(const Picture& canvas, Vec2 c, float radius, int count, float turn, float spread) {
    static constexpr std::array<float, 8> kSize{1.0f, 0.8f, 0.94f, 0.74f, 0.9f, 0.84f, 0.97f, 0.78f};
    // At spread 0 the core is 0.6 of the radius and the lumps sit at 0.5, well merged. At 0.83,
    // the last frame's value, the core shrinks to 0.4 and the lumps move to 0.875, so gaps open
    // between them.
    Mask blob = canvas.mask(Shape::circle(c, radius * 0.6f * (1.0f - 0.4f * spread)));
    for (int i = 0; i < count; ++i) {
        const float k = kSize[static_cast<std::size_t>(i) % kSize.size()];
        const Vec2 at = c + direction(turn + 360.0f * static_cast<float>(i) / static_cast<float>(count)) *
                                (radius * (0.5f + 0.45f * spread));
        blob = blob.united(canvas.mask(Shape::circle(at, radius * 0.44f * k)));
    }
    return blob;
}

Shape spikeStar(Vec2 c, float outer, float inner, int points) {
    static constexpr std::array<float, 5> kReach{1.0f, 0.7f, 0.88f, 0.64f, 0.8f};
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Tips take the five reaches in turn; ten spikes use the table exactly twice, while
        // fourteen end on 0.64 beside the first full-length one.
        const float r = i % 2 == 0 ? outer * kReach[static_cast<std::size_t>(i / 2) % kReach.size()] : inner;
        corners.push_back(c + direction(-90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * r);
    }
    return Shape::roundedPolygon(corners, 2.0f);
}

void drawHeat(Picture& canvas, Vec2 c, float r, const FlashLook& look, float t) {
    const float fade = 1.0f - t;
    // The glow widens from 0.55 of r to at most r, so it stays inside the disc, and the squared
    // fade dims it quickly: 0.5 at the start, about 0.15 at t = 0.45.
    canvas.fill(Shape::circle(c, r), glow(c, r * (0.55f + 0.45f * easeOut(t)), look.flame, 0.5f * fade * fade));
}

void drawSpikes(Picture& canvas, Vec2 c, float r, const FlashLook& look, float t) {
    const float life = 1.0f - ramp(t, 0.0f, 0.45f);
    if (life <= 0.0f) return;
    // Growth ends at t = 0.3 but fading runs until 0.45, so the spikes reach full length with a
    // third of their strength left.
    const float outer = r * (0.5f + 0.45f * easeOut(ramp(t, 0.0f, 0.3f)));
    const Mask spikes = canvas.mask(spikeStar(c, outer, outer * 0.45f, look.spikes), 12);
    canvas.outerGlow(spikes, {.blur = 6.0f, .color = look.flame.withAlpha(0.6f * life)});
    canvas.fill(spikes, radial(c, outer, {{0.0f, look.hot}, {0.5f, look.flame}, {1.0f, look.rim.withAlpha(0.7f)}}),
                life);
}

void drawShockRing(Picture& canvas, Vec2 c, float r, const FlashLook& look, float t) {
    const float s = ramp(t, 0.1f, 0.85f);
    // Outside t = 0.1 to 0.85 there is no ring. Midway, at t = 0.45, it has covered most of its
    // path, at about 0.78 of r, while growing thinner, softer and fainter.
    if (s <= 0.0f || s >= 1.0f) return;
    const float radius = r * (0.35f + 0.6f * easeOut(s));
    const float width = r * 0.1f * (1.0f - s) + 2.0f;
    const Mask ring = canvas.mask(Shape::circle(c, radius).outline(width), 8);
    canvas.fill(ring.blurred(1.5f + 3.0f * s), lighten(look.hot, 0.3f), 0.85f * (1.0f - s));
}

void drawFireball(Picture& canvas, Vec2 c, float r, const FlashLook& look, float t) {
    const float grow = easeOut(ramp(t, 0.0f, 0.55f));
    // Grows from 0.26 to 0.56 of r by t = 0.55, the moment the fireball starts to fade. Cooling
    // already begins at 0.3, so the colour turns before the opacity drops.
    const float radius = r * (0.26f + 0.3f * grow);
    const float cool = ramp(t, 0.3f, 0.85f);
    const float opacity = 1.0f - ramp(t, 0.55f, 0.95f);
    if (opacity <= 0.0f) return;
    const Mask body = lumps(canvas, c, radius, 8, 12.0f + 40.0f * t, ramp(t, 0.4f, 1.0f));
    canvas.fill(body, mix(look.rim, look.smoke, cool), opacity);
    // The heart keeps spread 0 and stays whole while the body breaks up around it. It also fades
    // faster, down to 0.4 of the body's opacity once cooled, which lets the smoke colour through.
    const Mask heart = lumps(canvas, c + Vec2{-radius * 0.06f, -radius * 0.1f}, radius * 0.76f, 7, 40.0f, 0.0f);
    canvas.fill(heart.blurred(2.0f),
                radial(c, radius * 0.8f,
                       {{0.0f, mix(look.hot, look.flame, cool)},
                        {0.55f, mix(look.flame, look.rim, cool)},
                        {1.0f, mix(mix(look.flame, look.rim, 0.5f), look.smoke, cool)}}),
                opacity * (1.0f - 0.6f * cool));
    const float core = 1.0f - ramp(t, 0.0f, 0.6f);
    if (core > 0.0f) canvas.fill(Shape::circle(c, radius * 0.55f), glow(c, radius * 0.55f, Color::white(), core));
}

void drawSparks(Picture& canvas, Vec2 c, float r, const FlashLook& look, float t) {
    // Sparks outrun the shock ring and burn out before it fades.
    const float s = ramp(t, 0.0f, 0.65f);
    if (s >= 1.0f) return;
    const float travel = easeOut(s);
    for (int i = 0; i < look.sparks; ++i) {
        // Even spacing plus 0, 11 or 22 degrees looks scattered, yet depends on the index alone.
        // Every frame therefore puts spark i on the same line, and it seems to fly outward; random
        // angles would make it jump.
        const float turn = 360.0f * static_cast<float>(i) / static_cast<float>(look.sparks) + 11.0f * static_cast<float>(i % 3);
        // The remainder runs 0, 2, 4, 1, 3, giving reaches of 0.72, 0.86, 1.0, 0.79 and 0.93 of r.
        const float reach = (0.72f + 0.28f * static_cast<float>((i * 7) % 5) / 4.0f) * r;
        const Vec2 dir = direction(turn);
        const float head = reach * (0.4f + 0.58f * travel);
        // The streak shortens as it slows. At the start the shortest spark has its head at 0.288
        // of r and a length of 0.26, so its tail stays just short of the centre.
        const float length = r * (0.26f - 0.16f * travel);
        const Vec2 tip = c + dir * head, tail = c + dir * (head - length);
        const float life = 1.0f - s * s;
        const Mask streak = canvas.mask(Shape::capsule(tail, tip, r * 0.022f + 1.0f), 6);
        canvas.outerGlow(streak, {.blur = 3.0f, .color = look.spark.withAlpha(0.8f * life)});
        canvas.fill(streak, linear(tail, tip, {{0.0f, look.spark.withAlpha(0.0f)}, {0.5f, look.spark},
                                               {1.0f, lighten(look.spark, 0.6f)}}),
                    life);
    }
}

void drawSmoke(Picture& canvas, Vec2 c, float r, const FlashLook& look, float t) {
    const float rise = ramp(t, 0.35f, 0.7f), fall = ramp(t, 0.7f, 1.0f);
    // Smoke peaks at t = 0.7. At t = 0.9 a third of the peak is left, about 0.18 for the rocket
    // and 0.25 for the bomb.
    const float opacity = look.smokeStrength * rise * (1.0f - fall);
    if (opacity <= 0.0f) return;
    const float spread = easeOut(ramp(t, 0.35f, 1.0f));
    // The opacity applies to the layer as a whole; set on each puff instead, it would make the
    // overlaps look denser.
    canvas.inLayer(opacity, [&] {
        for (int i = 0; i < look.smokePuffs; ++i) {
            const float turn = 25.0f + 360.0f * static_cast<float>(i) / static_cast<float>(look.smokePuffs);
            // Puffs drift outward and, as negative y is up, rise slightly.
            const Vec2 at = c + direction(turn) * (r * (0.22f + 0.3f * spread)) + Vec2{0.0f, -r * 0.08f * spread};
            const float size = r * (0.16f + 0.08f * static_cast<float>(i % 3) / 2.0f) * (1.0f + 0.5f * spread);
            const Mask puff = canvas.mask(Shape::circle(at, size), 4).blurred(2.0f + 4.0f * spread);
            canvas.fill(puff, radial(at + Vec2{-size * 0.3f, -size * 0.3f}, size * 1.3f,
                                     {{0.0f, lighten(look.smoke, 0.35f)}, {1.0f, look.smoke}}));
        }
    });
}

/// One frame at `t` (0 the first, 1 the last) of the whole blast.
void drawFlashFrame(Picture& canvas, const FlashLook& look, float t) {
    const Vec2 c = canvas.box().center();
    const float r = static_cast<float>(canvas.width()) * 0.5f - 2.0f;
    // Back to front: heat and smoke lie behind, the fireball covers the roots of the spikes, and
    // the ring and sparks pass over everything.
    drawHeat(canvas, c, r, look, t);
    drawSmoke(canvas, c, r, look, t);
    drawSpikes(canvas, c, r, look, t);
    drawFireball(canvas, c, r, look, t);
    drawShockRing(canvas, c, r, look, t);
    drawSparks(canvas, c, r, look, t);
}

// The last frame keeps a wisp of smoke: an empty frame would only hold the object on screen.
constexpr float kLastFrameTime = 0.9f;

// Spreads the frames evenly from 0 to 0.9: with a count of 7, frame 3 gets 0.45. The count must be
// at least 2, or the division is by zero.
float frameTime(int frame, int count) {
    return kLastFrameTime * static_cast<float>(frame) / static_cast<float>(count - 1);
}

void registerFrames(std::string (*path)(int), int count, int side, const FlashLook& look) {
    const SpriteOptions centred{.pixelsPerUnit = kEffectPixelsPerUnit};
    for (int i = 0; i < count; ++i) {
        const float t = frameTime(i, count);
        // The painter keeps a reference to `look` and may run long after this returns, so `look`
        // must be a lasting object such as the two constants above, not a temporary. The time is
        // copied, as it changes with each pass.
        registerSprite(path(i), side, side, centred, [&look, t](Picture& canvas) { drawFlashFrame(canvas, look, t); });
    }
}

}  // namespace

// Frames count from 0, and the number is not checked: one at or past the frame count yields a path
// that is not registered here.
std::string rocketFlashFramePath(int frame) { return "Images/Effect/RocketFlash/" + std::to_string(frame); }
std::string bombFlashFramePath(int frame) { return "Images/Effect/BombFlash/" + std::to_string(frame); }

void registerFlashFrames() {
    registerFrames(rocketFlashFramePath, kRocketFlashFrameCount, kRocketSide, kRocketLook);
    registerFrames(bombFlashFramePath, kBombFlashFrameCount, kBombSide, kBombLook);
}

}  // namespace content::art
