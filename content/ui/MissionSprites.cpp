/*
 * Paints the pictures for the daily missions and the ad reward and registers them under their
 * sprite paths. The drawings follow one pattern: build a mask of the outline, lay a shadow or
 * sunken edge from it, fill the faces with gradients, then add details, rims and gloss on top.
 * Some take their size from the canvas, but the chest and the big gift use fixed coordinates that
 * fit only the size given at registration. The row card and the track are registered with borders
 * so that they can be stretched; the others are scaled whole.
 */
#include "content/ui/MissionSprites.h"

#include <array>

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

constexpr float kRoom = kMissionRowRoom;

Vec2 centreOf(const Picture& c) { return {c.width() / 2.0f, c.height() / 2.0f}; }

/// A pale card a little darker than the panel's face, sunk into it.
void drawRow(Picture& c) {
    // The card stops short of the picture's edge by the row room. The dialog grows the image by
    // the same constant, so the visible card lines up with the row.
    const Box box = c.box().inflated(-kRoom);
    const Shape card = Shape::roundedRect(box, 26.0f);
    const Mask mask = c.mask(card, static_cast<int>(kRoom));
    inkShadow(c, mask, 4.0f, 3.0f, 0.22f);
    c.fill(mask, kit::paint::vertical(box, hex("#ffffff"), hex("#e4edff")));
    c.stroke(card, 3.0f, hex("#9fb6ee"), Align::Inside);
}

/// A glossy pink ball with a cheeky face: the balls to destroy.
void drawBallIcon(Picture& c) {
    // Raised by 2 to balance the shadow that falls below: on a 96 pixel canvas the ball spans y 10
    // to 82, leaving 14 under it and 10 above.
    const Vec2 centre = centreOf(c) + Vec2{0.0f, -2.0f};
    const Shape ball = Shape::circle(centre, 36.0f);
    const Mask mask = c.mask(ball, 8);
    inkShadow(c, mask, 4.0f, 3.0f, 0.4f);
    // The light spot lies up and to the left of the centre. The far rim is about 18 + 36 = 54 from
    // it, just within the radius of 60, so the darkest colour is almost reached there.
    c.fill(mask, kit::paint::radial(centre + Vec2{-12.0f, -14.0f}, 60.0f,
                                    kit::paint::evenStops({hex("#ff9ab8"), hex("#ff4f7b"), hex("#c2184f")})));
    c.stroke(ball, 3.5f, hex("#8c0f3a"), Align::Inside);
    for (const float x : {-12.0f, 12.0f}) {
        c.fill(Shape::ellipse(centre + Vec2{x, -4.0f}, {7.0f, 9.0f}), Color::white());
        // Both pupils are shifted right by the same 1.5, so the eyes look the same way; mirroring
        // the shift would make them squint or diverge.
        c.fill(Shape::circle(centre + Vec2{x + 1.5f, -2.0f}, 4.0f), kUiInk);
    }
    // With y growing downwards, 20 to 160 degrees is the lower part of the circle, so the arc
    // curves as a smile.
    c.fill(Shape::arc(centre + Vec2{0.0f, 8.0f}, 11.0f, 4.0f, 20.0f, 160.0f), kUiInk);
    // Laid over the face as well as the ball, so that the eyes seem to lie under the shine.
    c.gloss(mask, {.region = {0.18f, 0.08f, 0.62f, 0.4f}, .tilt = -30.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.65f), .fade = 0.85f});
}

/// A green disc with a white play mark: the runs to start.
void drawPlayIcon(Picture& c) {
    const Vec2 centre = centreOf(c) + Vec2{0.0f, -2.0f};
    const Shape disc = Shape::circle(centre, 36.0f);
    const Mask mask = c.mask(disc, 8);
    inkShadow(c, mask, 4.0f, 3.0f, 0.4f);
    c.fill(mask, kit::paint::vertical(Box::around(centre, {36.0f, 36.0f}), hex("#8ef05a"), hex("#2f9e26")));
    c.stroke(disc, 3.5f, hex("#1f6e18"), Align::Inside);
    // The corners at x -10, -10 and 18 average to about -0.7, so the triangle's weight sits on the
    // disc's centre. Centring it by its width would make it look pushed to the left.
    const Shape play = Shape::roundedPolygon(
        std::array<Vec2, 3>{centre + Vec2{-10.0f, -17.0f}, centre + Vec2{-10.0f, 17.0f}, centre + Vec2{18.0f, 0.0f}}, 4.0f);
    // The same shape moved down by 3 acts as a hard shadow and has to be filled before the white
    // mark.
    c.fill(play.translated({0.0f, 3.0f}), hex("#1f6e18").withAlpha(0.6f));
    c.fill(play, Color::white());
    c.gloss(mask, {.region = {0.18f, 0.08f, 0.82f, 0.42f}, .tilt = 0.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.35f), .fade = 0.9f});
}

/// A green badge with a white tick: done.
void drawCheck(Picture& c) {
    const Vec2 centre = centreOf(c) + Vec2{0.0f, -2.0f};
    // At 96 pixels wide this is 40. The green face has radius 35, which leaves a white rim 5 wide.
    const float r = c.width() / 2.0f - 8.0f;
    const Mask rim = c.mask(Shape::circle(centre, r), 6);
    inkShadow(c, rim, 4.0f, 3.0f, 0.4f);
    c.fill(rim, Color::white());
    const Mask face = c.mask(Shape::circle(centre, r - 5.0f), 4);
    c.fill(face, kit::paint::vertical(Box::around(centre, {r, r}), hex("#6fe05a"), hex("#2a9e2a")));
    // The tick is given in fractions of r so that it scales with the badge. For r = 40 it runs
    // from (-16.8, 0) through (-4, 12.8) to (18, -13.6) about the centre, with a stroke 8.8 wide.
    const std::array<Vec2, 3> tick{centre + Vec2{-r * 0.42f, 0.0f}, centre + Vec2{-r * 0.1f, r * 0.32f},
                                   centre + Vec2{r * 0.45f, -r * 0.34f}};
    c.fill(Shape::polyline(tick, r * 0.22f).translated({0.0f, 3.0f}), hex("#1f6e18").withAlpha(0.6f));
    c.fill(Shape::polyline(tick, r * 0.22f), Color::white());
}

/// A white disc in a lighter rim; tinted, it is a step of the milestone track.
void drawStep(Picture& c) {
    const Vec2 centre = centreOf(c);
    const float r = c.width() / 2.0f - 6.0f;
    const Mask disc = c.mask(Shape::circle(centre, r), 4);
    inkShadow(c, disc, 3.0f, 2.5f, 0.35f);
    // Rim and face are kept free of hue so that a tint sets the colour; the light grey leaves the
    // rim a shade darker than the white face.
    c.fill(disc, hex("#d9d9d9"));
    c.fill(Shape::circle(centre, r - 6.0f), Color::white());
    c.gloss(disc, {.region = {0.2f, 0.1f, 0.8f, 0.45f}, .tilt = 0.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.5f), .fade = 0.9f});
}

/// The sunken groove the steps sit on.
void drawTrack(Picture& c) {
    const Box box = c.box().inflated(-4.0f);
    const Shape groove = Shape::roundedRect(box, box.height() / 2.0f);
    const Mask mask = c.mask(groove, 4);
    c.fill(mask, hex("#b9c9ef"));
    // Moved down by 3, the inner shadow darkens the groove under its upper edge, which makes it
    // look cut into the panel.
    c.innerShadow(mask, {.offset = {0.0f, 3.0f}, .blur = 2.0f, .color = hex("#2d3f8a").withAlpha(0.5f)});
}

/// A treasure chest with a golden clasp: the milestone bonus.
void drawChest(Picture& c) {
    const Box lid{14.0f, 18.0f, 82.0f, 44.0f};
    const Box body{14.0f, 42.0f, 82.0f, 82.0f};
    // One outline round lid and body casts a single shadow, so none falls from the lid onto the
    // body. The same outline is stroked at the end to tie the parts together.
    const Mask whole = c.mask(Shape::roundedRect({14.0f, 18.0f, 82.0f, 82.0f}, 10.0f), 8);
    inkShadow(c, whole, 4.0f, 3.0f, 0.4f);
    c.fill(Shape::roundedRect(body, 8.0f), kit::paint::vertical(body, hex("#c8742a"), hex("#8a4a12")));
    // The lid reaches down to 44 and the body starts at 42, so they overlap by 2 and no gap shows
    // between them.
    c.fill(Shape::roundedRect(lid, 12.0f), kit::paint::vertical(lid, hex("#e8954a"), hex("#b0621f")));
    for (const float x : {26.0f, 70.0f}) c.fill(Shape::rect({x - 4.0f, 18.0f, x + 4.0f, 82.0f}), hex("#ffc21a"));
    // The dark seam covers the join from 41 to 46 and crosses the golden bands, so it has to come
    // after them; the clasp then goes over the seam.
    c.fill(Shape::rect({14.0f, 41.0f, 82.0f, 46.0f}), hex("#6e3a0e"));
    c.fill(Shape::roundedRect({40.0f, 36.0f, 56.0f, 56.0f}, 4.0f), hex("#ffd23c"));
    c.fill(Shape::circle({48.0f, 45.0f}, 3.0f), hex("#6e3a0e"));
    c.stroke(Shape::roundedRect({14.0f, 18.0f, 82.0f, 82.0f}, 10.0f), 3.0f, hex("#5a2e0a"), Align::Inside);
}

/// A big wrapped present with a bow: the daily videos' reward.
void drawGift(Picture& c) {
    const Box body{34.0f, 86.0f, 186.0f, 196.0f};
    const Box lid{24.0f, 60.0f, 196.0f, 96.0f};
    // The shadow covers the box and lid only; the bow and the sparks cast none.
    const Mask whole = c.mask(Shape::roundedRect({24.0f, 60.0f, 196.0f, 196.0f}, 14.0f), 12);
    inkShadow(c, whole, 7.0f, 5.0f, 0.35f);
    c.fill(Shape::roundedRect(body, 12.0f), kit::paint::vertical(body, hex("#5ce1e6"), hex("#2a8fd6")));
    c.fill(Shape::roundedRect(lid, 12.0f), kit::paint::vertical(lid, hex("#8af0f2"), hex("#3aa8e0")));
    // The ribbon spans 96 to 124, centred on x 110, the middle of the 220 pixel canvas, and runs
    // over both lid and body.
    c.fill(Shape::rect({96.0f, 60.0f, 124.0f, 196.0f}), kit::paint::vertical(body, hex("#ff6b6b"), hex("#d62839")));
    for (const float side : {-1.0f, 1.0f}) {
        // The loops are centred at x 80 and 140 with a half width of 30, so they just meet at 110.
        // The knot drawn after the loop hides that point.
        const Vec2 loop = Vec2{110.0f + side * 30.0f, 40.0f};
        const Shape bow = Shape::ellipse(loop, {30.0f, 20.0f});
        c.fill(bow, hex("#e8323f"));
        // The dark opening is moved outwards by 4 on either side, so the loop looks thicker near
        // the knot.
        c.fill(Shape::ellipse(loop + Vec2{side * 4.0f, 2.0f}, {16.0f, 9.0f}), hex("#9c1a28"));
    }
    c.fill(Shape::circle({110.0f, 44.0f}, 14.0f), hex("#ff6b6b"));
    c.stroke(Shape::roundedRect(body, 12.0f), 3.5f, hex("#1b5a9e"), Align::Inside);
    c.stroke(Shape::roundedRect(lid, 12.0f), 3.5f, hex("#1b5a9e"), Align::Inside);
    // A shine on the lid's left part; it ends at x 90, short of the ribbon at 96.
    c.fill(Shape::roundedRect({40.0f, 66.0f, 90.0f, 76.0f}, 5.0f), Color::white().withAlpha(0.45f));
    // The sparks reach 11 from their centres, so the rightmost ends at 217, inside the canvas
    // width of 220.
    for (const Vec2 spark : {Vec2{22.0f, 30.0f}, Vec2{200.0f, 22.0f}, Vec2{206.0f, 130.0f}})
        c.fill(Shape::star(spark, 11.0f, 4.0f, 4), hex("#ffd23c"));
}

}  // namespace

void registerMissionSprites() {
    // The border comes to 40, and the row's rounded corner ends at 12 + 26 = 38, so stretching
    // does not bend the curve.
    const float border = kRoom + 28.0f;
    kit::paint::registerSprite(kMissionRowSprite, 200, 140, {.border = kit::paint::uniformBorder(border)}, drawRow);
    kit::paint::registerSprite(kMissionBallIconSprite, 96, 96, {}, drawBallIcon);
    kit::paint::registerSprite(kMissionPlayIconSprite, 96, 96, {}, drawPlayIcon);
    kit::paint::registerSprite(kMissionCheckSprite, 96, 96, {}, drawCheck);
    kit::paint::registerSprite(kMissionStepSprite, 72, 72, {}, drawStep);
    // Two borders of 13 take 26 of the 28 pixels of height, leaving a thin strip in the middle to
    // stretch.
    kit::paint::registerSprite(kMissionTrackSprite, 80, 28, {.border = kit::paint::uniformBorder(13.0f)}, drawTrack);
    kit::paint::registerSprite(kMissionChestSprite, 96, 96, {}, drawChest);
    kit::paint::registerSprite(kAdDailyGiftSprite, 220, 210, {}, drawGift);
}

}  // namespace content::ui
