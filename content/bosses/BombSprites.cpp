#include "content/bosses/BossLayout.h"
#include "content/bosses/BossSprites.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Path.h"

// The boss's bomb: a black iron ball ringed in hot red, a skull on its face and a fuse whose spark
// fizzes on top (a picture of its own), so it reads as something to run from on any background.
namespace content::bosses::detail {
namespace {

using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Picture;
using kit::paint::Shape;
using engine::Color;
using engine::Vec2;
namespace L = layout;

const Color kIron = hex("#2c2f48");
const Color kInk = hex("#120f1e");
const Color kDanger = hex("#ff3b30");

constexpr int kSide = 160;
constexpr Vec2 kCentre{kSide * 0.5f, kSide * 0.5f + 24.0f};

void skull(Picture& c, Vec2 at, float s) {
    const Color bone = hex("#fff4e0");
    c.fill(Shape::circle(at + Vec2{0.0f, -0.12f * s}, 0.62f * s), bone);
    c.fill(Shape::roundedRect(Box::around(at + Vec2{0.0f, 0.42f * s}, {0.36f * s, 0.24f * s}), 0.1f * s), bone);
    for (const float x : {-0.26f, 0.26f}) c.fill(Shape::circle(at + Vec2{x * s, -0.08f * s}, 0.18f * s), kDanger);
    c.fill(Shape::triangle(at + Vec2{0.0f, 0.14f * s}, at + Vec2{-0.08f * s, 0.28f * s}, at + Vec2{0.08f * s, 0.28f * s}), kInk);
    for (const float x : {-0.14f, 0.0f, 0.14f})
        c.fill(Shape::line(at + Vec2{x * s, 0.4f * s}, at + Vec2{x * s, 0.62f * s}, 2.5f), kInk);
}

void drawSpark(Picture& c) {
    const Vec2 at{c.width() * 0.5f, c.height() * 0.5f};
    const Shape star = Shape::star(at, 22.0f, 9.0f, 8, 10.0f, 1.5f);
    c.outerGlow(c.mask(star, 16), {.blur = 7.0f, .color = hex("#ffb020"), .strength = 1.0f});
    c.fill(star, hex("#ffd23a"));
    c.fill(Shape::star(at, 12.0f, 5.0f, 8, 30.0f), Color::white());
}

void drawBomb(Picture& c) {
    const float r = px(L::kBombRadius);
    const Shape ball = Shape::circle(kCentre, r);
    const kit::paint::Mask mask = c.mask(ball, 14);
    // A red halo: the bomb stands out from dark and bright scenery alike.
    c.outerGlow(mask, {.blur = 6.0f, .color = kDanger, .strength = 0.9f});
    c.fill(mask, kit::paint::radial(kCentre - Vec2{r * 0.35f, r * 0.4f}, r * 1.4f,
                                    {{0.0f, hex("#5a5f86")}, {0.5f, kIron}, {1.0f, hex("#15162a")}}));
    c.clipped(mask, [&] { c.fill(Shape::ring(kCentre, r * 0.78f, r * 0.92f), kDanger); });
    skull(c, kCentre + Vec2{0.0f, r * 0.02f}, r * 0.55f);
    c.gloss(mask, {.region = {0.18f, 0.08f, 0.6f, 0.34f}, .tilt = -25.0f, .color = Color::white().withAlpha(0.55f)});
    c.stroke(ball, 5.0f, kInk, kit::paint::Align::Inside);
    // The cap and the burning fuse.
    const Vec2 cap = kCentre + Vec2{r * 0.42f, -r * 0.86f};
    const Shape capShape = Shape::roundedRect(Box::around(cap, {13.0f, 10.0f}), 3.0f).rotated(30.0f, cap);
    c.fill(capShape.expanded(3.0f), kInk);
    c.fill(capShape, hex("#8a90b5"));
    kit::paint::Path fuse;
    const Vec2 tip = kCentre + Vec2{px(L::kBombFuse.x), -px(L::kBombFuse.y)};
    fuse.moveTo(cap + Vec2{4.0f, -6.0f});
    fuse.quadTo(cap + Vec2{2.0f, -26.0f}, tip);
    c.fill(Shape::pathStroke(fuse, 9.0f), kInk);
    c.fill(Shape::pathStroke(fuse, 4.0f), hex("#d8b070"));
}

}  // namespace

void registerBombSprites() {
    registerPart(kBomb, {"Body", kSide, kSide + 16, kCentre, drawBomb});
    registerPart(kBomb, {"Spark", 64, 64, {32.0f, 32.0f}, drawSpark});
}

}  // namespace content::bosses::detail
