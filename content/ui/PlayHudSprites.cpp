/*
 * Paints the HUD's pictures and registers them under the paths declared in PlayHud.h. The bar
 * track and the chip go through registerPill, which adds room for the shadow and a border for
 * stretching; the bar fill has a border but no shadow room, and the badges and icons are plain
 * pictures of fixed proportions. Sizes are shared with the layout through kHudBarHeight,
 * kHudChipHeight, kHudBarRim and kHudShadowRoom, so a change to one of these moves the painting
 * and the layout together.
 */
#include "content/ui/PlayHudSprites.h"

#include <array>

#include "content/kit/paint/PaintKit.h"
#include "content/ui/PlayHud.h"
#include "content/ui/UiInk.h"

namespace content::ui {
namespace {

using kit::paint::Align;
using kit::paint::Box;
using kit::paint::Picture;
using kit::paint::hex;
using kit::paint::Mask;
using kit::paint::Shape;
using engine::Color;
using engine::Vec2;

const Color kInk = kUiInk;
constexpr float kShadowAlpha = 0.35f;
const Color kShadow = kInk.withAlpha(kShadowAlpha);
constexpr int kRoom = static_cast<int>(kHudShadowRoom);

/// A canvas just big enough for a visible pill of `size` plus the shadow room around it.
Box pillBox(Vec2 size) { return Box::sized({kHudShadowRoom, kHudShadowRoom}, size); }

// Blur and strength are fixed here and only the drop varies. The shadow has to fit in the 12 units
// of room, or the sprite's edge cuts it off.
void softShadow(Picture& c, const Mask& mask, float drop = 4.0f) {
    inkShadow(c, mask, drop, 3.5f, kShadowAlpha);
}

// Registers a pill that stretches sideways only. For the 96 x 52 track the canvas is 120 x 76 and
// the border 26 + 12 = 38, so the top and bottom borders meet with nothing between them, while 44
// units of width remain to stretch. `size` must therefore be wider than it is high. The painter
// copies `size` and `draw`, since the std::function made for this call is gone once it returns.
void registerPill(const std::string& path, Vec2 size, const std::function<void(Picture&, const Box&)>& draw) {
    const float radius = size.y / 2.0f;
    kit::paint::registerSprite(path, static_cast<int>(size.x) + 2 * kRoom, static_cast<int>(size.y) + 2 * kRoom,
                        {.border = kit::paint::uniformBorder(radius + kHudShadowRoom)},
                        [size, draw](Picture& c) { draw(c, pillBox(size)); });
}

/// A white rim around a deep navy groove the fill runs in.
void drawBarTrack(Picture& c, const Box& box) {
    const float r = box.height() / 2.0f;
    const Mask outer = c.mask(Shape::roundedRect(box, r), kRoom);
    softShadow(c, outer);
    c.fill(outer, Color::white());
    // The groove is inset by 5 while the fill is inset by 6, so one unit of navy still separates a
    // full bar from the white rim.
    const Box groove = box.inflated(-kHudBarRim + 1.0f);
    const Mask inner = c.mask(Shape::roundedRect(groove, groove.height() / 2.0f), 4);
    c.fill(inner, hex("#2b3a7e"));
    c.innerShadow(inner, {.offset = {0.0f, 4.0f}, .blur = 3.0f, .color = hex("#0d1438").withAlpha(0.7f)});
}

/// A glossy green band; ends round at every length since the borders keep them.
void drawBarFill(Picture& c) {
    // The band is 40 high with borders of 20, so at its narrowest, 40 wide, the two end caps meet
    // as a round dot.
    const Box box = c.box();
    const float r = box.height() / 2.0f;
    const Shape band = Shape::roundedRect(box, r);
    const Mask mask = c.mask(band);
    c.fill(mask, kit::paint::vertical(box, hex("#a6ff5e"), hex("#2fbf3a")));
    c.innerShadow(mask, {.offset = {0.0f, -4.0f}, .blur = 2.0f, .color = hex("#1b8a2a").withAlpha(0.8f)});
    // The shine runs from x = 12 to 68 on the 80-wide canvas and is 11.8 high. Its round ends
    // finish by 17.9, inside the 20-unit border, so they keep their shape when the band stretches.
    const Box shine{box.x0 + r * 0.6f, box.y0 + 5.0f, box.x1 - r * 0.6f, box.y0 + box.height() * 0.42f};
    c.fill(Shape::roundedRect(shine, shine.height() / 2.0f), Color::white().withAlpha(0.45f));
}

/// The translucent dark backing of the coin counter and the best score.
void drawChip(Picture& c, const Box& box) {
    const Shape pill = Shape::roundedRect(box, box.height() / 2.0f);
    const Mask mask = c.mask(pill, kRoom);
    softShadow(c, mask, 3.0f);
    c.fill(mask, hex("#16215a").withAlpha(0.62f));
    c.stroke(pill, 3.0f, Color::white().withAlpha(0.35f), Align::Inside);
}

/// A chunky rounded hexagon: white rim, violet face, gloss.
void drawLevelBadge(Picture& c) {
    // The centre sits 4 units above the middle of the 150-unit canvas, leaving more room below for
    // the dropped shadow. The text insets in buildTopStrip allow for this shift.
    const Vec2 centre{75.0f, 71.0f};
    const Shape rim = Shape::regularPolygon(centre, 64.0f, 6, 0.0f, 18.0f);
    const Mask rimMask = c.mask(rim, 14);
    c.dropShadow(rimMask, {.offset = {0.0f, 6.0f}, .blur = 4.0f, .color = kShadow});
    c.fill(rimMask, Color::white());
    const Shape face = Shape::regularPolygon(centre, 54.0f, 6, 0.0f, 14.0f);
    const Mask faceMask = c.mask(face, 4);
    c.fill(faceMask, kit::paint::vertical(Box::around(centre, {54.0f, 54.0f}), hex("#9b7bff"), hex("#5533d6")));
    c.innerShadow(faceMask, {.offset = {0.0f, -5.0f}, .blur = 3.0f, .color = hex("#3a1fa8").withAlpha(0.8f)});
    c.gloss(faceMask, {.region = {0.14f, 0.06f, 0.86f, 0.42f}, .tilt = 0.0f, .blur = 2.0f,
                       .color = Color::white().withAlpha(0.35f), .fade = 0.9f});
}

/// A gold disc with a white rim: the level being played towards.
void drawNextBadge(Picture& c) {
    // Raised by 3 units on the 120-unit canvas for the shadow below. Radius 48 against the face's
    // 40 leaves a white rim 8 wide.
    const Vec2 centre{60.0f, 57.0f};
    const Mask rimMask = c.mask(Shape::circle(centre, 48.0f), 12);
    c.dropShadow(rimMask, {.offset = {0.0f, 5.0f}, .blur = 3.5f, .color = kShadow});
    c.fill(rimMask, Color::white());
    const Mask face = c.mask(Shape::circle(centre, 40.0f), 4);
    c.fill(face, kit::paint::vertical(Box::around(centre, {40.0f, 40.0f}), hex("#ffe45c"), hex("#ff9f0a")));
    c.innerShadow(face, {.offset = {0.0f, -4.0f}, .blur = 2.5f, .color = hex("#c96a00").withAlpha(0.8f)});
    c.gloss(face, {.region = {0.15f, 0.07f, 0.85f, 0.45f}, .tilt = 0.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.4f), .fade = 0.9f});
}

void drawCoin(Picture& c) {
    const Vec2 centre{48.0f, 45.0f};
    const Shape coin = Shape::circle(centre, 38.0f);
    const Mask mask = c.mask(coin, 10);
    c.dropShadow(mask, {.offset = {0.0f, 4.0f}, .blur = 3.0f, .color = kShadow});
    // This disc has to be painted before the face, which then covers all but a thin crescent at
    // the bottom.
    c.fill(Shape::circle(centre + Vec2{0.0f, 4.0f}, 38.0f), hex("#c76a00"));  // the coin's edge
    // The light sits up and to the left of the centre. The coin's farthest point is about 18.4 +
    // 38 = 56.4 away from it, so a radius of 60 spreads the three colours over almost the whole
    // face.
    c.fill(mask, kit::paint::radial(centre + Vec2{-12.0f, -14.0f}, 60.0f, kit::paint::evenStops({hex("#fff3a0"), hex("#ffc21a"), hex("#f29300")})));
    c.stroke(coin, 4.0f, hex("#b35c00"), Align::Inside);
    c.stroke(Shape::circle(centre, 27.0f), 3.0f, hex("#d98200").withAlpha(0.7f));
    c.fill(Shape::star(centre, 18.0f, 8.0f, 5, 0.0f, 2.0f), hex("#fff8d0"));
    c.gloss(mask, {.region = {0.16f, 0.08f, 0.7f, 0.45f}, .tilt = -30.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.6f), .fade = 0.85f});
}

void drawCrown(Picture& c) {
    // Seven points, clockwise from the lower left: the base corners at y = 66, three peaks and the
    // two dips between them. The gradient below spans the same heights, 10 to 66.
    const std::array<Vec2, 7> outline{Vec2{10, 66}, Vec2{6, 20}, Vec2{30, 40}, Vec2{48, 10},
                                      Vec2{66, 40}, Vec2{90, 20}, Vec2{86, 66}};
    const Shape crown = Shape::roundedPolygon(outline, 4.0f);
    const Mask mask = c.mask(crown, 10);
    c.dropShadow(mask, {.offset = {0.0f, 4.0f}, .blur = 3.0f, .color = kShadow});
    c.fill(mask, kit::paint::vertical(Box{0, 10, 96, 66}, hex("#fff07a"), hex("#ffae00")));
    c.stroke(crown, 4.0f, hex("#b35c00"), Align::Inside);
    // These repeat the outline's three peaks, so moving a peak means changing both lists. The
    // beads also cover the rounded-off tips; 6.5 under 4 leaves a brown edge 2.5 wide.
    for (const Vec2 tip : {Vec2{6, 20}, Vec2{48, 10}, Vec2{90, 20}}) {
        c.fill(Shape::circle(tip, 6.5f), hex("#b35c00"));
        c.fill(Shape::circle(tip, 4.0f), hex("#fff8d0"));
    }
    c.fill(Shape::circle({48.0f, 52.0f}, 6.0f), hex("#ff4f7b"));
}

/// A white skull with dark eyes: the run that ends only when you die.
void drawSkull(Picture& c) {
    const Shape head = Shape::circle({48, 42}, 30.0f);
    const Shape jaw = Shape::roundedRect({30, 52, 66, 84}, 9.0f);
    // Both shadows are laid down before either white fill. Head and jaw overlap from y = 52 to 72,
    // and finishing the parts one at a time would cast the jaw's shadow onto the head.
    for (const Shape& part : {head, jaw}) {
        const Mask mask = c.mask(part, 6);
        c.dropShadow(mask, {.offset = {0.0f, 4.0f}, .blur = 2.0f, .color = kInk.withAlpha(0.55f)});
    }
    c.fill(head, Color::white());
    c.fill(jaw, Color::white());
    const Color hole = hex("#2b0d12");
    c.fill(Shape::ellipse({36, 44}, {10, 11}), hole);
    c.fill(Shape::ellipse({60, 44}, {10, 11}), hole);
    c.fill(Shape::triangle({48, 56}, {43, 66}, {53, 66}), hole);
    // Three gaps split the jaw, which spans x = 30 to 66, into four teeth.
    for (const float x : {40.0f, 48.0f, 56.0f}) c.fill(Shape::line({x, 72}, {x, 84}, 3.0f), hex("#c9c2d6"));
    // Both glints are shifted the same way from their eye's centre, 2 right and 2 up, as if lit by
    // one source.
    c.fill(Shape::circle({38, 42}, 3.5f), hex("#ff4f4f"));
    c.fill(Shape::circle({62, 42}, 3.5f), hex("#ff4f4f"));
}

}  // namespace

void registerPlayHudSprites() {
    registerPill(kHudBarTrackSprite, {96.0f, kHudBarHeight}, drawBarTrack);
    // Must match the fill height that hudProgressBar works out, 52 - 12 = 40; the border of half
    // that height is what makes the ends round.
    const float fillHeight = kHudBarHeight - 2.0f * kHudBarRim;
    kit::paint::registerSprite(kHudBarFillSprite, 80, static_cast<int>(fillHeight),
                        {.border = kit::paint::uniformBorder(fillHeight / 2.0f)}, drawBarFill);
    registerPill(kHudChipSprite, {96.0f, kHudChipHeight}, drawChip);
    kit::paint::registerSprite(kHudLevelBadgeSprite, 150, 150, {}, drawLevelBadge);
    kit::paint::registerSprite(kHudNextBadgeSprite, 120, 120, {}, drawNextBadge);
    kit::paint::registerSprite(kHudCoinSprite, 96, 96, {}, drawCoin);
    kit::paint::registerSprite(kHudCrownSprite, 96, 80, {}, drawCrown);
    kit::paint::registerSprite(kHudSkullSprite, 96, 96, {}, drawSkull);
}

}  // namespace content::ui
