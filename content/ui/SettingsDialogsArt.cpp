/*
 * Draws the settings glyphs, the off mark and the rate-us star and heart from vector shapes and
 * registers them as sprites. The three glyphs share the glyph helper and use fixed coordinates
 * laid out for a 96 by 96 picture, while the other three place their shapes by the picture's
 * width. A new size at registration therefore rescales the second group, but the glyphs would need
 * new coordinates.
 */
#include "content/ui/SettingsDialogsArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/kit/paint/PaintKit.h"
#include "content/ui/UiInk.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::Vec2;
using kit::paint::Align;
using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Mask;
using kit::paint::Picture;
using kit::paint::Shape;

/// A white glyph with a dark drop under it, so it reads on a coloured button face.
void glyph(Picture& c, const Shape& shape, Color ink = Color::white()) {
    // The margin of 6 leaves space for the shadow, which falls 3 lower and blurs by 1.5.
    const Mask mask = c.mask(shape, 6);
    c.dropShadow(mask, {.offset = {0.0f, 3.0f}, .blur = 1.5f, .color = kUiInk.withAlpha(0.55f)});
    c.fill(mask, ink);
}

/// Two beamed quavers.
void drawMusic(Picture& c) {
    glyph(c, Shape::ellipse({30, 72}, {13, 10}).rotated(-20.0f, {30, 72}));
    glyph(c, Shape::ellipse({68, 64}, {13, 10}).rotated(-20.0f, {68, 64}));
    // Each stem starts just inside the right edge of its note head (30 + 13 = 43, stem at 41), and
    // both stems end inside the slanted beam, which hides their tops.
    glyph(c, Shape::line({41, 70}, {41, 22}, 7.0f));
    glyph(c, Shape::line({79, 62}, {79, 14}, 7.0f));
    const std::array<Vec2, 4> beam{Vec2{38, 18}, Vec2{82, 8}, Vec2{82, 24}, Vec2{38, 34}};
    glyph(c, Shape::roundedPolygon(beam, 2.0f));
}

/// A loudspeaker sending out two waves.
void drawSound(Picture& c) {
    const std::array<Vec2, 6> cone{Vec2{12, 36}, Vec2{30, 36}, Vec2{52, 16}, Vec2{52, 80}, Vec2{30, 60}, Vec2{12, 60}};
    glyph(c, Shape::roundedPolygon(cone, 4.0f));
    // Both waves share one centre at the mouth of the cone. Being 7 wide, the inner one ends at
    // 19.5 and the outer one begins at 26.5, so the gap is as wide as a wave.
    glyph(c, Shape::arc({52, 48}, 16.0f, 7.0f, -50.0f, 50.0f));
    glyph(c, Shape::arc({52, 48}, 30.0f, 7.0f, -50.0f, 50.0f));
}

/// A phone buzzing between two zigzags.
void drawVibrate(Picture& c) {
    glyph(c, Shape::roundedRect({32, 12, 64, 84}, 7.0f));
    c.fill(Shape::roundedRect({37, 20, 59, 70}, 3.0f), hex("#5b8cff"));
    c.fill(Shape::circle({48, 77}, 3.0f), hex("#5b8cff"));
    for (const float side : {-1.0f, 1.0f}) {
        // Mirrors the zigzag about the phone's centre line at 48: side -1 starts at 20 and bends
        // out to 13, side 1 starts at 76 and bends out to 83.
        const float x = 48.0f + side * 28.0f;
        const std::array<Vec2, 5> zig{Vec2{x, 26}, Vec2{x + side * 7.0f, 36}, Vec2{x, 46}, Vec2{x + side * 7.0f, 56},
                                      Vec2{x, 66}};
        glyph(c, Shape::polyline(zig, 5.0f));
    }
}

/// A thick red slash in a white rim across the whole face: this one is off.
void drawOffMark(Picture& c) {
    // The width serves for both axes, so the picture has to be square for the slash to run along
    // its diagonal.
    const float w = static_cast<float>(c.width());
    const Shape slash = Shape::line({w * 0.18f, w * 0.18f}, {w * 0.82f, w * 0.82f}, 16.0f);
    const Mask rim = c.mask(slash.expanded(5.0f), 6);
    c.dropShadow(rim, {.offset = {0.0f, 3.0f}, .blur = 2.0f, .color = kUiInk.withAlpha(0.5f)});
    c.fill(rim, Color::white());
    c.fill(slash, kit::paint::vertical(slash.bounds(), hex("#ff5a5a"), hex("#d62839")));
}

/// A plump golden star with a light rim and a gloss.
void drawStar(Picture& c) {
    const Vec2 centre{c.width() / 2.0f, c.height() / 2.0f + 3.0f};
    // At 120 pixels r is 50 and the inner corners lie 25 from the centre.
    const float r = c.width() / 2.0f - 10.0f;
    const Shape star = Shape::star(centre, r, r * 0.5f, 5, 0.0f, 6.0f);
    const Mask mask = c.mask(star, 8);
    c.dropShadow(mask, {.offset = {0.0f, 5.0f}, .blur = 3.0f, .color = kUiInk.withAlpha(0.45f)});
    c.fill(mask, kit::paint::vertical(star.bounds(), hex("#fff07a"), hex("#ffae1f")));
    c.innerShadow(mask, {.offset = {0.0f, -4.0f}, .blur = 2.5f, .color = hex("#c26a00").withAlpha(0.7f)});
    c.stroke(star, 4.0f, Color::white(), Align::Inside);
    c.gloss(mask, {.region = {0.2f, 0.1f, 0.8f, 0.48f}, .tilt = 0.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.4f), .fade = 0.9f});
}

/// A red heart: the game hopes to be liked.
void drawHeart(Picture& c) {
    const float w = static_cast<float>(c.width());
    const Vec2 tip{w / 2.0f, w * 0.86f};
    const Shape left = Shape::circle({w * 0.33f, w * 0.36f}, w * 0.22f);
    const Shape right = Shape::circle({w * 0.67f, w * 0.36f}, w * 0.22f);
    const std::array<Vec2, 4> body{Vec2{w * 0.12f, w * 0.42f}, Vec2{w * 0.5f, w * 0.3f}, Vec2{w * 0.88f, w * 0.42f}, tip};
    // The shadows of all three parts are painted before any fill. Done part by part, the shadow of
    // a later part would darken one already filled.
    for (const Shape& part : {left, right, Shape::roundedPolygon(body, 3.0f)}) {
        const Mask mask = c.mask(part, 6);
        c.dropShadow(mask, {.offset = {0.0f, 3.0f}, .blur = 2.0f, .color = kUiInk.withAlpha(0.35f)});
    }
    // One gradient box for the whole heart, from the top of the lobes (0.36 - 0.22 = 0.14) to the
    // tip at 0.86. With a box per part the colours would not match where the parts overlap.
    const Box box{0.0f, w * 0.14f, w, w * 0.86f};
    for (const Shape& part : {left, right, Shape::roundedPolygon(body, 3.0f)})
        c.fill(part, kit::paint::vertical(box, hex("#ff7a8a"), hex("#e8323f")));
    c.fill(Shape::ellipse({w * 0.32f, w * 0.32f}, {w * 0.08f, w * 0.05f}).rotated(-30.0f, {w * 0.32f, w * 0.32f}),
           Color::white().withAlpha(0.6f));
}

}  // namespace

void registerSettingsDialogsArt() {
    kit::paint::registerSprite(kSettingMusicGlyph, 96, 96, {}, drawMusic);
    kit::paint::registerSprite(kSettingSoundGlyph, 96, 96, {}, drawSound);
    kit::paint::registerSprite(kSettingVibrateGlyph, 96, 96, {}, drawVibrate);
    kit::paint::registerSprite(kSettingOffMark, 120, 120, {}, drawOffMark);
    kit::paint::registerSprite(kRateStar, 120, 120, {}, drawStar);
    kit::paint::registerSprite(kRateHeart, 96, 96, {}, drawHeart);
}

}  // namespace content::ui
