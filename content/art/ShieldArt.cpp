#include "content/art/ShieldArt.h"

#include <array>

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"

namespace content::art {

using namespace kit::paint;

namespace {

constexpr float kMargin = 10.0f;  // room for the outer glow

void drawBubble(Picture& canvas) {
    const Vec2 c = canvas.box().center();
    const float r = static_cast<float>(canvas.width()) * 0.5f - kMargin;
    const Color cyan = hex("#7fe8ff");
    const Color ice = hex("#e8fdff");
    const Shape bubble = Shape::circle(c, r);
    const Mask mask = canvas.mask(bubble, 12);
    canvas.outerGlow(mask, {.blur = 6.0f, .color = cyan.withAlpha(0.7f)});
    // Nearly clear in the middle so the cannon shows through, thickening towards the rim.
    canvas.fill(mask, radial(c, r,
                             {{0.0f, cyan.withAlpha(0.06f)},
                              {0.6f, cyan.withAlpha(0.12f)},
                              {0.85f, cyan.withAlpha(0.35f)},
                              {0.96f, ice.withAlpha(0.75f)},
                              {1.0f, ice.withAlpha(0.9f)}}));
    canvas.stroke(bubble, 5.0f, ice.withAlpha(0.85f), Align::Inside);
    canvas.innerGlow(mask, {.blur = 10.0f, .color = cyan.withAlpha(0.8f), .strength = 0.8f});
    // A bright sheen on the upper left and a fainter one low on the right, as on a soap bubble.
    canvas.fill(Shape::arc(c, r * 0.8f, 14.0f, 200.0f, 250.0f), Color::white(), 0.8f);
    canvas.fill(Shape::circle(c + Vec2{-r * 0.5f, -r * 0.66f}, 8.0f), Color::white(), 0.85f);
    canvas.fill(Shape::arc(c, r * 0.82f, 8.0f, 20.0f, 55.0f), Color::white(), 0.45f);
    static constexpr std::array<Vec2, 3> kSparkles{{{0.55f, -0.35f}, {-0.2f, 0.62f}, {0.3f, 0.5f}}};
    for (const Vec2 at : kSparkles) {
        const Vec2 p = c + at * r;
        canvas.fill(Shape::star(p, 9.0f, 2.5f, 4), ice, 0.8f);
    }
}

}  // namespace

void registerShieldArt() {
    const float side = static_cast<float>(kShieldSpriteSide);
    const float pivotY = 0.5f - kShieldCentreHeight * kShieldPixelsPerUnit / side;
    registerSprite(kShieldSpritePath, kShieldSpriteSide, kShieldSpriteSide,
                   {.pivot = {0.5f, pivotY}, .pixelsPerUnit = kShieldPixelsPerUnit}, drawBubble);
}

}  // namespace content::art
