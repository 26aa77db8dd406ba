/*
 * Paints the pictures of the reward dialogs in code and registers them under the names given in
 * RewardSprites.h. registerRewardSprites pairs a name and a pixel size with a draw function, and
 * adds a nine-slice border for the two pictures that get stretched. The insets inside such a draw
 * function and the border at its registration belong together: change one and the other has to
 * follow.
 */
#include "content/ui/RewardSprites.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/kit/paint/PaintKit.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/DialogSprites.h"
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

// Space left free on each side of the cell, so that its soft shadow is not cut off at the
// picture's edge.
constexpr float kRoom = kDialogShadowRoom;
constexpr int kMargin = static_cast<int>(kDialogShadowRoom);

/// Near-white, so the calendar's tint decides the colour; a soft shadow under it.
void drawCell(Picture& c) {
    const Box box = c.box().inflated(-kRoom);
    const float radius = 26.0f;
    const Shape shape = Shape::roundedRect(box, radius);
    const Mask mask = c.mask(shape, kMargin);
    inkShadow(c, mask, 5.0f, 4.0f, 0.35f);
    c.fill(mask, kit::paint::vertical(box, Color::white(), hex("#d9dde6")));
    c.innerShadow(mask, {.offset = {0.0f, -4.0f}, .blur = 2.5f, .color = hex("#7a8499").withAlpha(0.6f)});
    c.stroke(shape, 3.0f, Color::white().withAlpha(0.9f), Align::Inside);
}

/// Only the glow outside the frame is drawn: the cell covers the middle.
void drawGlow(Picture& c) {
    const Box box = c.box().inflated(-kDayGlowReach - 4.0f);
    const Shape frame = Shape::roundedRect(box, 28.0f);
    // The frame is inset by 26, the reach of 22 plus 4 spare, and the mask gets the same 26 as its
    // margin, so the glow can spread as far as the picture's edge.
    const Mask edge = c.mask(frame, static_cast<int>(kDayGlowReach) + 4);
    c.outerGlow(edge, {.blur = kDayGlowReach * 0.45f, .color = hex("#ffc21a"), .strength = 2.5f});
    c.stroke(frame, 9.0f, hex("#fff6c4"), Align::Outside);
}

// Works from the back to the front: shadow, white rim, green face, tick. At the registered 96
// pixels r is 38, so the face has a radius of 32 and the rim shows 6 wide.
void drawDone(Picture& c) {
    const Vec2 centre{c.width() / 2.0f, c.height() / 2.0f - 2.0f};
    const float r = c.width() / 2.0f - 10.0f;
    const Mask rim = c.mask(Shape::circle(centre, r), 10);
    inkShadow(c, rim, 4.0f, 3.0f, 0.4f);
    c.fill(rim, Color::white());
    const Mask face = c.mask(Shape::circle(centre, r - 6.0f), 4);
    c.fill(face, kit::paint::vertical(Box::around(centre, {r, r}), hex("#7be85a"), hex("#2fae2a")));
    c.innerShadow(face, {.offset = {0.0f, -3.0f}, .blur = 2.0f, .color = hex("#1d6e18").withAlpha(0.8f)});
    const std::array<Vec2, 3> tick{centre + Vec2{-r * 0.42f, 0.0f}, centre + Vec2{-r * 0.1f, r * 0.32f},
                                   centre + Vec2{r * 0.45f, -r * 0.34f}};
    // A dark copy 2.5 lower goes down first; the white tick then covers all but its lower edge.
    c.fill(Shape::polyline(tick, r * 0.2f).translated({0.0f, 2.5f}), hex("#1d6e18").withAlpha(0.6f));
    c.fill(Shape::polyline(tick, r * 0.2f), Color::white());
}

/// A white clock face in a blue rim, its hands at ten past ten.
void drawClock(Picture& c) {
    const Vec2 centre{c.width() / 2.0f, c.height() / 2.0f - 3.0f};
    const float r = c.width() / 2.0f - 14.0f;
    const Mask rim = c.mask(Shape::circle(centre, r), 12);
    inkShadow(c, rim, 6.0f, 4.0f, 0.4f);
    c.fill(rim, kit::paint::vertical(Box::around(centre, {r, r}), hex("#6cc3ff"), hex("#2f5fd0")));
    const Mask face = c.mask(Shape::circle(centre, r * 0.8f), 4);
    c.fill(face, kit::paint::vertical(Box::around(centre, {r, r}), Color::white(), hex("#e3ebfa")));
    c.innerShadow(face, {.offset = {0.0f, 4.0f}, .blur = 3.0f, .color = hex("#2d3f8a").withAlpha(0.45f)});
    for (int hour = 0; hour < 12; ++hour) {
        const float angle = static_cast<float>(hour) * std::numbers::pi_v<float> / 6.0f;
        // Angle 0 is twelve o'clock and angles grow clockwise, as y grows downwards in a picture:
        // hour 3 gives (1, 0), to the right.
        const Vec2 dir{std::sin(angle), -std::cos(angle)};
        // Quarter-hour marks are twice as long: at r = 86 they run from about 50 to 62 out from
        // the centre, the others from about 56.
        const float length = hour % 3 == 0 ? 0.14f : 0.07f;
        c.fill(Shape::line(centre + dir * (r * (0.72f - length)), centre + dir * (r * 0.72f), r * 0.05f), kUiInk);
    }
    const auto hand = [&](float degrees, float length, float width, Color ink) {
        const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
        const Vec2 tip = centre + Vec2{std::sin(angle), -std::cos(angle)} * (r * length);
        c.fill(Shape::line(centre, tip, width), ink);
    };
    hand(-60.0f, 0.42f, r * 0.09f, kUiInk);
    hand(60.0f, 0.6f, r * 0.06f, kUiInk);
    c.fill(Shape::circle(centre, r * 0.08f), hex("#ff6b4a"));
    c.gloss(rim, {.region = {0.2f, 0.06f, 0.8f, 0.36f}, .tilt = 0.0f, .blur = 2.0f,
                  .color = Color::white().withAlpha(0.3f), .fade = 0.9f});
}

}  // namespace

void registerRewardSprites() {
    // The border has to take in the shadow room and the corner radius of 26; 34 leaves 8 to spare,
    // so stretching does not bend the corners.
    kit::paint::registerSprite(kDayCellSprite, 160, 160, {.border = kit::paint::uniformBorder(kRoom + 34.0f)}, drawCell);
    // 22 + 4 + 34 = 60, which covers the inset and the corner radius of 28. Of the 200 pixels the
    // middle 80 stretch.
    const float glowBorder = kDayGlowReach + 4.0f + 34.0f;
    kit::paint::registerSprite(kDayGlowSprite, 200, 200, {.border = kit::paint::uniformBorder(glowBorder)}, drawGlow);
    kit::paint::registerSprite(kDayDoneSprite, 96, 96, {}, drawDone);
    kit::paint::registerSprite(kIdleClockSprite, 200, 200, {}, drawClock);
}

}  // namespace content::ui
