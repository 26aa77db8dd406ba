/*
 * Paints the main menu's pictures with vector shapes and registers each one under its sprite path.
 * Each draw function works on a Picture whose size is set at registration, so the fixed
 * coordinates in a drawing belong to that size and the two have to change together. Later paint
 * covers earlier paint: shadows and glows go down first, then the faces, then rims and small
 * details. Pictures meant to be stretched keep kRoom clear round their shape and are registered
 * with a border, while the plain glyphs go through the shared white-on-shadow helper. Beyond a few
 * constants the drawings share no state.
 */
#include "content/ui/MainMenuSprites.h"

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

const Color kInk = kUiInk;
constexpr float kRoom = kMenuShadowRoom;
// The same room as a whole number, for the margin argument of mask(), so the mask's margin matches
// the space left round the shape.
constexpr int kMargin = static_cast<int>(kMenuShadowRoom);

// Gives the picture's box less the shadow room on each side: a 140 by 140 card leaves a shape of
// 108 by 108, from 16 to 124.
Box inner(const Picture& c) { return c.box().inflated(-kRoom); }
Vec2 centreOf(const Picture& c) { return {c.width() / 2.0f, c.height() / 2.0f}; }

// Fixes the softness and strength of the menu's larger shadows so that callers choose just the
// drop. Call it before filling the shape, or the shadow lands on top of the face.
void softShadow(Picture& c, const Mask& mask, float drop = 5.0f) {
    inkShadow(c, mask, drop, 4.0f, 0.4f);
}

/// A white glyph with a dark drop under it, so it reads on any button face.
void glyph(Picture& c, const Shape& shape, Color ink = Color::white()) {
    // One mask serves both the shadow and the fill, so their edges match. As each call lays its
    // own shadow, a glyph made of several parts shows a dark edge where a later part overlaps an
    // earlier one.
    const Mask mask = c.mask(shape, 6);
    c.dropShadow(mask, {.offset = {0.0f, 3.0f}, .blur = 1.5f, .color = kInk.withAlpha(0.55f)});
    c.fill(mask, ink);
}

/// A deep-blue translucent card with a light rim: the readout above each upgrade button.
void drawCard(Picture& c) {
    const Box box = inner(c);
    const Shape card = Shape::roundedRect(box, 30.0f);
    const Mask mask = c.mask(card, kMargin);
    softShadow(c, mask, 6.0f);
    c.fill(mask, kit::paint::vertical(box, hex("#34479f").withAlpha(0.92f), hex("#1d2a6e").withAlpha(0.92f)));
    // A white inner shadow moved down by 4 shows as a light band under the top edge instead of a
    // dark one.
    c.innerShadow(mask, {.offset = {0.0f, 4.0f}, .blur = 3.0f, .color = Color::white().withAlpha(0.18f)});
    // The rim is aligned inside, so it does not eat into the room kept for the shadow.
    c.stroke(card, 4.0f, Color::white().withAlpha(0.75f), Align::Inside);
}

/// A golden halo with a bright rim: the upgrade can be bought.
void drawFlash(Picture& c) {
    const Box box = inner(c);
    const Shape ring = Shape::roundedRect(box, 40.0f);
    // Only the 8 pixel outline is masked, not the whole rounded box, so the middle stays
    // transparent and what lies behind the halo shows through.
    const Mask mask = c.mask(ring.outline(8.0f, Align::Inside), kMargin);
    c.outerGlow(mask, {.blur = 7.0f, .color = hex("#ffe36b"), .strength = 1.0f});
    c.fill(mask, hex("#fff3a8"));
}

/// Three forward chevrons: shots come faster.
void drawSpeedIcon(Picture& c) {
    for (int i = 0; i < 3; ++i) {
        // The chevrons start at x 18, 38 and 58 and are 22 deep, so their tips reach 40, 60 and
        // 80; each one nests 2 pixels into the next. The last, leading one is gold.
        const float x = 18.0f + static_cast<float>(i) * 20.0f;
        const std::array<Vec2, 3> chevron{Vec2{x, 24.0f}, Vec2{x + 22.0f, 48.0f}, Vec2{x, 72.0f}};
        glyph(c, Shape::polyline(chevron, 11.0f), i == 2 ? hex("#ffd23c") : Color::white());
    }
}

/// A bursting star: each shot hits harder.
void drawPowerIcon(Picture& c) {
    const Vec2 centre = centreOf(c);
    // With 8 points there are 45 degrees between neighbours, so turning this star by 22.5 puts its
    // points midway between those of the smaller star drawn on top.
    glyph(c, Shape::star(centre, 38.0f, 18.0f, 8, 22.5f), hex("#ff8a3c"));
    glyph(c, Shape::star(centre, 22.0f, 11.0f, 8, 0.0f), hex("#ffe36b"));
}

/// A round orange button on a darker lip, for the side buttons' glyphs.
void drawRoundButton(Picture& c) {
    const Vec2 centre = centreOf(c);
    // At a width of 128 this gives 48. The lip is centred 3 below the middle and ends at y 115;
    // the face is centred 3 above it with radius 46 and ends at y 107. That leaves 8 pixels of
    // dark lip under the face, which makes the button look raised.
    const float r = c.width() / 2.0f - kRoom;
    const Mask lip = c.mask(Shape::circle(centre + Vec2{0.0f, 3.0f}, r), kMargin);
    softShadow(c, lip, 5.0f);
    c.fill(lip, hex("#b4560f"));
    const Mask face = c.mask(Shape::circle(centre - Vec2{0.0f, 3.0f}, r - 2.0f), 4);
    c.fill(face, kit::paint::vertical(Box::around(centre, {r, r}), hex("#ffc24a"), hex("#ff8a1f")));
    // The gloss is laid on the face before the white rim, so the rim stays crisp over it.
    c.gloss(face, {.region = {0.18f, 0.06f, 0.82f, 0.44f}, .tilt = 0.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.4f), .fade = 0.9f});
    c.stroke(Shape::circle(centre - Vec2{0.0f, 3.0f}, r - 2.0f), 3.0f, Color::white().withAlpha(0.8f), Align::Inside);
}

/// A winners' podium with a star over the top step.
void drawRankGlyph(Picture& c) {
    // The three steps share their foot at y 82 and differ in their tops: 52, 36 and 60. The middle
    // one is the highest and is centred on x 48, right under the star.
    glyph(c, Shape::roundedRect({14, 52, 38, 82}, 3));
    glyph(c, Shape::roundedRect({38, 36, 58, 82}, 3));
    glyph(c, Shape::roundedRect({58, 60, 82, 82}, 3));
    glyph(c, Shape::star({48, 20}, 13.0f, 6.0f, 5, 0.0f), hex("#ffe36b"));
}

/// A small cannon on wheels: the cannon shop.
void drawShopGlyph(Picture& c) {
    // The barrel goes first so that the carriage covers its lower end; the wheels come last and
    // overlap the carriage's bottom edge.
    glyph(c, Shape::capsule({34, 54}, {70, 26}, 10.0f));
    glyph(c, Shape::roundedRect({16, 50, 68, 70}, 9));
    glyph(c, Shape::circle({28, 74}, 9.0f));
    glyph(c, Shape::circle({56, 74}, 9.0f));
}

/// A cog wheel.
void drawSettingGlyph(Picture& c) {
    const Vec2 centre = centreOf(c);
    // The octagon fills the gaps between the teeth near the hub; the spokes below then form the
    // teeth, one every 45 degrees.
    glyph(c, Shape::regularPolygon(centre, 34.0f, 8, 22.5f).expanded(0.0f));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        const Vec2 out = centre + Vec2{std::cos(a), std::sin(a)} * 34.0f;
        glyph(c, Shape::line(centre, out, 14.0f));
    }
    // Drawn last to cover the spot where the eight spokes meet. Its orange is the lower colour of
    // drawRoundButton's face, so on that button it reads as a hole through the cog.
    c.fill(Shape::circle(centre, 12.0f), hex("#ff8a1f"));
}

/// A clipboard with ticked lines: the daily missions.
void drawMissionGlyph(Picture& c) {
    glyph(c, Shape::roundedRect({22, 16, 74, 84}, 8));
    c.fill(Shape::roundedRect({36, 10, 60, 22}, 4), hex("#8a4a00"));
    for (int i = 0; i < 3; ++i) {
        // The rows fall at y 38, 54 and 70. The lowest tick reaches down to 75, still inside the
        // board, which ends at 84.
        const float y = 38.0f + static_cast<float>(i) * 16.0f;
        c.fill(Shape::line({32, y}, {38, y + 5}, 4.0f), hex("#3cb82e"));
        c.fill(Shape::line({38, y + 5}, {44, y - 4}, 4.0f), hex("#3cb82e"));
        c.fill(Shape::line({50, y}, {66, y}, 5.0f), hex("#8aa0d8"));
    }
}

/// A wrapped present: the reward for a video.
void drawGiftGlyph(Picture& c) {
    glyph(c, Shape::roundedRect({20, 42, 76, 82}, 5));
    glyph(c, Shape::roundedRect({16, 30, 80, 44}, 4));
    // The ribbon is filled after the box and the lid so that it crosses both without a break at
    // their seam.
    c.fill(Shape::rect({42, 30, 54, 82}), hex("#e8323f"));
    glyph(c, Shape::ellipse({38, 24}, {10, 7}), hex("#e8323f"));
    glyph(c, Shape::ellipse({58, 24}, {10, 7}), hex("#e8323f"));
}

/// A red dot in a white rim: something waits to be collected.
void drawDot(Picture& c) {
    const Vec2 centre = centreOf(c);
    // At a width of 40 the rim has radius 14 and the red disc radius 10, which leaves a white ring
    // 4 wide and 6 pixels outside it for the shadow.
    const float r = c.width() / 2.0f - 6.0f;
    const Mask rim = c.mask(Shape::circle(centre, r), 4);
    c.dropShadow(rim, {.offset = {0.0f, 2.0f}, .blur = 2.0f, .color = kInk.withAlpha(0.45f)});
    c.fill(rim, Color::white());
    c.fill(Shape::circle(centre, r - 4.0f), kit::paint::vertical(Box::around(centre, {r, r}), hex("#ff6b6b"), hex("#d62839")));
}

/// A bright yellow speech bubble for the upgrade hint.
void drawHintBubble(Picture& c) {
    const Box box = inner(c);
    // A corner radius of half the height turns the short ends into half circles.
    const Shape bubble = Shape::roundedRect(box, box.height() / 2.0f);
    const Mask mask = c.mask(bubble, kMargin);
    softShadow(c, mask, 5.0f);
    c.fill(mask, kit::paint::vertical(box, hex("#fff07a"), hex("#ffc21f")));
    c.stroke(bubble, 4.0f, Color::white(), Align::Inside);
}

/// A fat arrow pointing down.
void drawHintArrow(Picture& c) {
    // The points run clockwise from the shaft's top left. The shaft spans x 30 to 58 and the head
    // 12 to 76, both centred on x 44, half of the 88 pixel width; a change to one side needs the
    // same change on the other.
    const std::array<Vec2, 7> arrow{Vec2{30, 14}, Vec2{58, 14}, Vec2{58, 46}, Vec2{76, 46},
                                    Vec2{44, 82}, Vec2{12, 46}, Vec2{30, 46}};
    const Shape shape = Shape::roundedPolygon(arrow, 4.0f);
    const Mask mask = c.mask(shape, 6);
    c.dropShadow(mask, {.offset = {0.0f, 4.0f}, .blur = 2.5f, .color = kInk.withAlpha(0.5f)});
    c.fill(mask, kit::paint::vertical(Box{12, 14, 76, 82}, hex("#fff07a"), hex("#ff9a1f")));
    c.stroke(shape, 4.0f, Color::white(), Align::Inside);
}

/// A white hand with the forefinger out, pressing.
void drawHand(Picture& c) {
    const Shape finger = Shape::capsule({44, 18}, {44, 62}, 10.0f);
    const Shape palm = Shape::roundedRect({30, 52, 86, 108}, 18.0f);
    const Shape knuckles = Shape::capsule({58, 56}, {80, 56}, 10.0f);
    const Shape thumb = Shape::capsule({22, 70}, {36, 86}, 9.0f);
    // The shadows of the four parts are laid before any part is filled. Drawing shadow and fill
    // part by part, as glyph() does, would leave dark seams inside the hand, which has to read as
    // one white shape.
    for (const Shape& part : {finger, palm, knuckles, thumb}) {
        const Mask mask = c.mask(part, 8);
        c.dropShadow(mask, {.offset = {0.0f, 4.0f}, .blur = 3.0f, .color = kInk.withAlpha(0.45f)});
    }
    for (const Shape& part : {finger, palm, knuckles, thumb}) c.fill(part, Color::white());
    // Two thin creases split the palm into fingers; they have to follow the white fills or they
    // would be covered.
    c.stroke(Shape::line({52, 64}, {52, 80}, 2.0f), 2.0f, hex("#b8c4e8"));
    c.stroke(Shape::line({66, 64}, {66, 80}, 2.0f), 2.0f, hex("#b8c4e8"));
}

/// A streak thinning out to the left: the motion behind the hand.
void drawSwoosh(Picture& c) {
    const std::array<Vec2, 4> streak{Vec2{4, 30}, Vec2{116, 20}, Vec2{116, 40}, Vec2{4, 32}};
    const Shape shape = Shape::roundedPolygon(streak, 3.0f);
    // Both stops are white and differ in alpha alone, so the tail fades without turning grey. The
    // outline also narrows, from 20 pixels high on the right to 2 on the left.
    c.fill(shape, kit::paint::LinearGradient{{4, 30}, {116, 30}, kit::paint::evenStops({Color::white().withAlpha(0.0f), Color::white()})});
}

/// The track the hand slides along.
void drawSwipeBar(Picture& c) {
    // The track casts no shadow but keeps the same empty room, so it can be sized like the other
    // framed pictures.
    const Box box = inner(c);
    const Shape bar = Shape::roundedRect(box, box.height() / 2.0f);
    const Mask mask = c.mask(bar, kMargin);
    c.fill(mask, kInk.withAlpha(0.35f));
    c.stroke(bar, 3.0f, Color::white().withAlpha(0.6f), Align::Inside);
}

// Registers a picture that is to be stretched as nine slices. The border is counted from the
// picture's edge, so it has to include kRoom as well as the rounded corner.
void registerFramed(const std::string& path, int width, int height, float border, const kit::paint::Drawing& draw) {
    kit::paint::registerSprite(path, width, height, {.border = kit::paint::uniformBorder(border)}, draw);
}

}  // namespace

void registerMainMenuSprites() {
    // The card's border is 16 + 34 = 50, and its corner ends at 16 + 30 = 46, so the curve lies
    // within the unstretched part and 40 pixels are left in the middle to stretch.
    registerFramed(kMenuCardSprite, 140, 140, kRoom + 34.0f, drawCard);
    registerFramed(kMenuFlashSprite, 160, 160, kRoom + 44.0f, drawFlash);
    // Icons and glyphs get empty options, as they have no border and are scaled as a whole.
    kit::paint::registerSprite(kMenuSpeedIconSprite, 96, 96, {}, drawSpeedIcon);
    kit::paint::registerSprite(kMenuPowerIconSprite, 96, 96, {}, drawPowerIcon);
    kit::paint::registerSprite(kMenuRoundButtonSprite, 128, 128, {}, drawRoundButton);
    kit::paint::registerSprite(kMenuRankGlyphSprite, 96, 96, {}, drawRankGlyph);
    kit::paint::registerSprite(kMenuShopGlyphSprite, 96, 96, {}, drawShopGlyph);
    kit::paint::registerSprite(kMenuSettingGlyphSprite, 96, 96, {}, drawSettingGlyph);
    kit::paint::registerSprite(kMenuMissionGlyphSprite, 96, 96, {}, drawMissionGlyph);
    kit::paint::registerSprite(kMenuGiftGlyphSprite, 96, 96, {}, drawGiftGlyph);
    kit::paint::registerSprite(kMenuDotSprite, 40, 40, {}, drawDot);
    registerFramed(kMenuHintBubbleSprite, 140, 100, kRoom + 30.0f, drawHintBubble);
    kit::paint::registerSprite(kMenuHintArrowSprite, 88, 96, {}, drawHintArrow);
    kit::paint::registerSprite(kMenuHandSprite, 112, 120, {}, drawHand);
    kit::paint::registerSprite(kMenuSwooshSprite, 120, 60, {}, drawSwoosh);
    // Two borders of 31 take 62 of the 64 pixels of height. A larger border or a lower picture
    // would leave no middle to stretch.
    registerFramed(kMenuSwipeBarSprite, 120, 64, kRoom + 15.0f, drawSwipeBar);
}

}  // namespace content::ui
