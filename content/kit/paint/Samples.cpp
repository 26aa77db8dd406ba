/*
 * Draws four demonstration pictures, each painted back to front on its own Picture, so the order
 * of the calls is the stacking order. Shapes that take several effects are turned into a mask
 * once, and that mask then feeds shadow, fill, inner shadow and gloss. The square pictures are
 * laid out on a 256-unit grid and multiplied by `s`, while the button takes its proportions from
 * its height. A new element must use the same scaling, or it drifts when the size changes.
 */
#include "content/kit/paint/Samples.h"

namespace content::kit::paint {
namespace {

const Color kInk = hex("#3b2a4a");

/// A cartoon eye looking towards `look` (unit-ish vector).
void drawEye(Picture& canvas, Vec2 center, float radius, Vec2 look) {
    // The white is narrower than it is tall, and the ink copy under it shows as an outline: radius
    // 22 gives radii of 18.9 and 22 with a border of 3.5.
    const Shape white = Shape::ellipse(center, {radius * 0.86f, radius});
    canvas.fill(white.expanded(radius * 0.16f), kInk);
    canvas.fill(white, Color::white());
    // For a sideways look of length one the pupil reaches 0.32 + 0.52 = 0.84 radii, just inside
    // the white's 0.86; a longer `look` would push it over the outline.
    const Vec2 pupil = center + Vec2::scale(look, {radius * 0.32f, radius * 0.36f});
    canvas.fill(Shape::circle(pupil, radius * 0.52f), kInk);
    canvas.fill(Shape::circle(pupil + Vec2{-radius * 0.18f, -radius * 0.2f}, radius * 0.19f), Color::white());
}

}  // namespace

// Lays the ball down first (shadow, body, rim shading, outline, gloss) and the face last, so that
// no shading darkens the eyes or the smile. At size 256 the ball spans y 16 to 224, which leaves
// 32 pixels below it for the shadow.
engine::Image drawSampleBall(int size, Color body) {
    Picture canvas(size, size);
    const float s = static_cast<float>(size) / 256.0f;
    const Vec2 c{128.0f * s, 120.0f * s};
    const float r = 104.0f * s;
    const Shape ball = Shape::circle(c, r);
    const Mask mask = canvas.mask(ball, static_cast<int>(24 * s));

    canvas.dropShadow(mask, {.offset = Vec2{0.0f, 9.0f} * s, .blur = 6.0f * s, .color = kInk.withAlpha(0.35f)});
    // The gradient's centre sits up and to the left, 50 units from the ball's centre. The farthest
    // point of the ball is therefore 50 + 104 = 154 units away, inside the gradient's 166.4, so
    // the darkest stop is approached but not reached.
    canvas.fill(mask, radial(c + Vec2{-30.0f, -40.0f} * s, r * 1.6f,
                             {{0.0f, lighten(body, 0.3f)}, {0.4f, body}, {1.0f, shade(body, 0.4f, -12.0f)}}));
    // Moving the covering copy up and left leaves the lower right rim uncovered, which is where
    // the dark tone lands.
    canvas.innerShadow(mask, {.offset = Vec2{-6.0f, -10.0f} * s, .blur = 8.0f * s, .color = shade(body, 0.7f, -15.0f).withAlpha(0.5f)});
    // Light bounced up from the ground along the lower rim.
    canvas.innerShadow(mask, {.offset = Vec2{0.0f, -5.0f} * s, .blur = 2.5f * s, .color = lighten(body, 0.45f).withAlpha(0.6f)});
    canvas.stroke(ball, 5.0f * s, shade(body, 0.75f, -12.0f), Align::Inside);
    canvas.gloss(mask, {.region = {0.13f, 0.06f, 0.66f, 0.40f}, .tilt = -32.0f, .crescent = 0.0f, .blur = 2.0f * s,
                        .color = Color::white().withAlpha(0.9f), .fade = 0.85f});
    // The ellipse's own centre is also the pivot, so the spark turns in place. Change both points
    // together or it swings away.
    canvas.fill(Shape::ellipse(c + Vec2{-52.0f, -58.0f} * s, Vec2{13.0f, 8.0f} * s).rotated(-35.0f, c + Vec2{-52.0f, -58.0f} * s),
                Color::white().withAlpha(0.95f));

    // The face.
    const Mask cheeks = canvas.mask(Shape::ellipse(c + Vec2{-54.0f, 30.0f} * s, Vec2{17.0f, 11.0f} * s))
                            .united(canvas.mask(Shape::ellipse(c + Vec2{54.0f, 30.0f} * s, Vec2{17.0f, 11.0f} * s)));
    // Both cheeks share one mask, so a single blur and a single fill serve the pair.
    canvas.fill(cheeks.blurred(3.0f * s), hex("#ff5d8f").withAlpha(0.45f));
    drawEye(canvas, c + Vec2{-30.0f, -6.0f} * s, 22.0f * s, {0.35f, 0.15f});
    drawEye(canvas, c + Vec2{30.0f, -6.0f} * s, 22.0f * s, {0.35f, 0.15f});
    // Angles grow clockwise because y points down: 30 to 150 degrees passes through 90, straight
    // below the centre, and so curves as a smile.
    const Shape smile = Shape::arc(c + Vec2{0.0f, 18.0f} * s, 26.0f * s, 8.0f * s, 30.0f, 150.0f);
    canvas.fill(smile, kInk);
    return canvas.image();
}

// Builds the raised look from two equal rounded boxes, the lower one showing as the button's side.
// For 320 x 128 the depth is 10.24 and the pad 12.8: the top box ends at y 104.96 and the base at
// 115.2, leaving one pad free below for the shadow.
engine::Image drawSampleButton(int width, int height, Color face) {
    Picture canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float depth = h * 0.08f, radius = h * 0.3f, pad = h * 0.1f;
    const Box top{pad, pad * 0.6f, w - pad, h - pad - depth};
    const Box base = top.translated({0.0f, depth});
    const Color rim = shade(face, 0.7f);

    // The shadow comes from top and base joined, so the button casts one silhouette and not two
    // overlapping ones.
    const Mask all = canvas.mask(Shape::roundedRect(top.united(base), radius), 12);
    canvas.dropShadow(all, {.offset = {0.0f, pad * 0.45f}, .blur = pad * 0.35f, .color = kInk.withAlpha(0.35f)});
    canvas.fill(Shape::roundedRect(base, radius).expanded(pad * 0.3f), rim);
    canvas.fill(Shape::roundedRect(base, radius), shade(face, 0.35f));

    const Shape faceShape = Shape::roundedRect(top, radius);
    const Mask faceMask = canvas.mask(faceShape);
    // This second rim is painted over the base, drawing a dark line between side and face. At
    // height 128 it takes 3.84 of the 10.24 pixels of depth, so 6.4 pixels of the side stay
    // visible.
    canvas.fill(Shape::roundedRect(top, radius).expanded(pad * 0.3f), rim);
    canvas.fill(faceMask, vertical(top, lighten(face, 0.25f), face));
    canvas.innerShadow(faceMask, {.offset = {0.0f, -pad * 0.4f}, .blur = pad * 0.35f, .color = shade(face, 0.5f).withAlpha(0.5f)});
    canvas.clipped(faceMask, [&] {
        // The sheen is made wider than the face and pushed up so that its top and sides fall
        // outside the clip; what shows is its lower edge, at y 61.44 for height 128, a little
        // below the face's middle.
        const Box upper = top.part(0.0f, 0.0f, 1.0f, 0.5f).inflated(pad);
        canvas.fill(Shape::roundedRect(upper.translated({0.0f, -pad * 0.6f}), radius),
                    vertical(upper, Color::white().withAlpha(0.45f), Color::white().withAlpha(0.1f)));
    });
    canvas.fill(Shape::capsule(top.at(0.0f, 0.18f) + Vec2{radius * 0.8f, 0.0f}, top.at(0.0f, 0.18f) + Vec2{radius * 1.3f, 0.0f},
                               pad * 0.28f),
                Color::white().withAlpha(0.8f));

    // A play icon with its own soft shadow.
    const Vec2 ic = top.center() + Vec2{h * 0.03f, 0.0f};
    const float ir = top.height() * 0.3f;
    // Corner 0 of a regular polygon points up, so turning it by 90 degrees makes the triangle
    // point right.
    const Shape play = Shape::regularPolygon(ic, ir, 3, 90.0f, ir * 0.22f);
    const Mask playMask = canvas.mask(play);
    canvas.dropShadow(playMask, {.offset = {0.0f, pad * 0.25f}, .blur = pad * 0.12f, .color = rim.withAlpha(0.6f)});
    canvas.fill(playMask, Color::white());
    return canvas.image();
}

// Stacks rays, rim, progress ring, disc and star from back to front; each layer covers the inner
// part of the one before it, so radii shrink from 127 to 99, 94, 80 and 70.
engine::Image drawSampleBadge(int size) {
    Picture canvas(size, size);
    const float s = static_cast<float>(size) / 256.0f;
    const Vec2 c{128.0f * s, 128.0f * s};
    const Color gold = hex("#ffc93c"), orange = hex("#ff8a00"), deep = hex("#c2410c");

    // Rays behind the medallion, fading out towards their tips.
    Mask rays;
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * 30.0f;
        // Each ray is 12 degrees wide in a 30 degree step, which leaves gaps of 18 degrees.
        const Vec2 d0 = direction(angle - 6.0f), d1 = direction(angle + 6.0f);
        const Mask ray = canvas.mask(Shape::triangle(c, c + d0 * 127.0f * s, c + d1 * 127.0f * s));
        // The rays meet at the centre; joining them in one mask keeps the translucent gold from
        // being laid down twice there. The first ray starts the union.
        rays = rays.empty() ? ray : rays.united(ray);
    }
    // The rim hides the rays out to 99 of 127 units, so only the gradient from about 0.78 onwards
    // is seen.
    canvas.fill(rays, radial(c, 127.0f * s, {{0.6f, gold.withAlpha(0.9f)}, {1.0f, gold.withAlpha(0.0f)}}));

    const Shape rim = Shape::circle(c, 99.0f * s);
    const Mask rimMask = canvas.mask(rim);
    canvas.dropShadow(rimMask, {.offset = Vec2{0.0f, 6.0f} * s, .blur = 5.0f * s, .color = kInk.withAlpha(0.4f)});
    canvas.fill(rimMask, vertical(rim.bounds(), hex("#3056c8"), hex("#1b2f7a")));
    canvas.stroke(rim, 3.0f * s, hex("#16245e"), Align::Inside);

    // A progress ring inside the rim: three quarters done.
    canvas.fill(Shape::ring(c, 84.0f * s, 94.0f * s), hex("#111c4a").withAlpha(0.8f));
    // Radius 89 with width 10 covers 84 to 94, exactly the track beneath. Starting at -90 puts the
    // beginning at the top, and the sweep of 270 degrees runs clockwise.
    const Shape progress = Shape::arc(c, 89.0f * s, 10.0f * s, -90.0f, 180.0f);
    canvas.fill(progress, vertical(progress.bounds(), hex("#b6ff8a"), hex("#3fc43a")));

    const Shape disc = Shape::circle(c, 80.0f * s);
    const Mask discMask = canvas.mask(disc);
    canvas.fill(discMask, radial(c + Vec2{0.0f, -30.0f} * s, 110.0f * s, evenStops({hex("#6fd2ff"), hex("#2563eb")})));
    // Here the offset points down, so the upper rim darkens and the disc looks sunken instead of
    // raised.
    canvas.innerShadow(discMask, {.offset = Vec2{0.0f, 6.0f} * s, .blur = 5.0f * s, .color = hex("#172a6e").withAlpha(0.75f)});
    canvas.speckle(discMask, {.color = Color::white().withAlpha(0.14f), .size = 2.0f * s, .spacing = 12.0f * s,
                              .density = 0.6f, .seed = 7});

    // Before rounding, the star reaches 70 units up but only 70 * cos 36° = 56.6 down; the shift
    // of 3 brings it nearer to the middle.
    const Shape star = Shape::star(c + Vec2{0.0f, 3.0f} * s, 70.0f * s, 33.0f * s, 5, 0.0f, 9.0f * s);
    const Mask starMask = canvas.mask(star);
    canvas.dropShadow(starMask, {.offset = Vec2{0.0f, 7.0f} * s, .blur = 4.0f * s, .color = hex("#1e3a8a").withAlpha(0.5f)});
    canvas.fill(star.expanded(6.0f * s), deep);
    canvas.fill(starMask, radial(c + Vec2{-10.0f, -30.0f} * s, 90.0f * s, {{0.0f, hex("#fff6a8")}, {0.45f, gold}, {1.0f, orange}}));
    canvas.innerShadow(starMask, {.offset = Vec2{-4.0f, -6.0f} * s, .blur = 4.0f * s, .color = deep.withAlpha(0.55f)});
    canvas.gloss(starMask, {.region = {0.22f, 0.1f, 0.62f, 0.46f}, .tilt = -25.0f, .crescent = 0.0f, .blur = 2.5f * s,
                            .color = Color::white().withAlpha(0.75f), .fade = 0.9f});
    return canvas.image();
}

// Draws the heart as a sticker: a white border 8 units wide lies under the red body, and the
// shadow is cast by the border's outline, not by the heart's.
engine::Image drawSampleHeart(int size) {
    Picture canvas(size, size);
    const float s = static_cast<float>(size) / 256.0f;
    auto at = [s](float x, float y) { return Vec2{x * s, y * s}; };
    // The outline runs from the bottom tip up the left side to the notch at (128, 58) and back
    // down the right. The halves mirror each other about x = 128, so matching x values add up to
    // 256 (26 and 230, 86 and 170); an edit to one side needs its twin.
    Path outline;
    outline.moveTo(at(128, 222))
        .cubicTo(at(90, 190), at(26, 150), at(26, 92))
        .cubicTo(at(26, 54), at(54, 30), at(86, 30))
        .cubicTo(at(106, 30), at(120, 42), at(128, 58))
        .cubicTo(at(136, 42), at(150, 30), at(170, 30))
        .cubicTo(at(202, 30), at(230, 54), at(230, 92))
        .cubicTo(at(230, 150), at(166, 190), at(128, 222))
        .close();
    const Shape heart = Shape::path(outline);
    const Mask mask = canvas.mask(heart, 16);
    const Color red = hex("#ff3b5c");

    canvas.dropShadow(canvas.mask(heart.expanded(8.0f * s), 16),
                      {.offset = Vec2{0.0f, 8.0f} * s, .blur = 5.0f * s, .color = kInk.withAlpha(0.35f)});
    canvas.fill(heart.expanded(8.0f * s), Color::white());
    canvas.stroke(heart.expanded(8.0f * s), 2.5f * s, kInk.withAlpha(0.25f), Align::Inside);
    // The body goes on after the border's fill and stroke, because the white fill covers the whole
    // heart and would hide it.
    canvas.fill(mask, radial(at(100, 70), 170.0f * s, {{0.0f, hex("#ff8fa3")}, {0.5f, red}, {1.0f, shade(red, 0.5f)}}));
    canvas.innerShadow(mask, {.offset = Vec2{-5.0f, -8.0f} * s, .blur = 6.0f * s, .color = shade(red, 0.8f).withAlpha(0.5f)});
    canvas.gloss(mask, {.region = {0.1f, 0.05f, 0.46f, 0.44f}, .tilt = -40.0f, .crescent = 0.35f, .blur = 2.5f * s,
                        .color = Color::white().withAlpha(0.85f), .fade = 0.7f});
    canvas.fill(Shape::circle(at(180, 62), 9.0f * s), Color::white().withAlpha(0.9f));
    return canvas.image();
}

// At 256 the scale is 1, so the layout numbers in the square pictures can be read directly as
// pixels.
std::vector<Sample> drawSamples() {
    std::vector<Sample> samples;
    samples.push_back({"ball", drawSampleBall(256, hex("#ffb020"))});
    samples.push_back({"button", drawSampleButton(320, 128, hex("#34c759"))});
    samples.push_back({"badge", drawSampleBadge(256)});
    samples.push_back({"heart", drawSampleHeart(256)});
    return samples;
}

}  // namespace content::kit::paint
