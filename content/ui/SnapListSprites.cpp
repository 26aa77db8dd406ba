/*
 * Paints two light sprites, a nine-sliced card and a page dot, and registers each with the
 * function that draws it. Both shapes are inset from the picture's edge, which leaves room for the
 * ink shadow around them.
 */
#include "content/ui/SnapListSprites.h"

#include "content/kit/paint/PaintKit.h"
#include "content/ui/DialogSprites.h"
#include "content/ui/UiInk.h"

namespace content::ui {
namespace {

using engine::Color;
using kit::paint::Align;
using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Mask;
using kit::paint::Picture;
using kit::paint::Shape;

constexpr float kRoom = kDialogShadowRoom;
constexpr int kMargin = static_cast<int>(kDialogShadowRoom);
constexpr float kCardRadius = 36.0f;

/// Lit from above and rimmed, so a tint keeps its light and its edge.
void drawCard(Picture& c) {
    const Box box = c.box().inflated(-kRoom);
    const Mask card = c.mask(Shape::roundedRect(box, kCardRadius), kMargin);
    inkShadow(c, card, 7.0f, 4.5f, 0.4f);
    c.fill(card, kit::paint::vertical(box, Color::white(), hex("#b9bcc8")));
    // Positive y points down here, so the -6 offset gathers this inner shade along the bottom
    // edge.
    c.innerShadow(card, {.offset = {0.0f, -6.0f}, .blur = 3.0f, .color = hex("#5a5f78").withAlpha(0.55f)});
    c.stroke(Shape::roundedRect(box, kCardRadius), 4.0f, Color::white().withAlpha(0.7f), Align::Inside);
}

void drawDot(Picture& c) {
    const Box box = c.box().inflated(-4.0f);
    // The inset of 4 leaves a box 24 wide in the 32-pixel picture, so the radius is 12.
    const Mask dot = c.mask(Shape::circle(box.center(), box.width() * 0.5f), 4);
    inkShadow(c, dot, 2.0f, 1.5f, 0.35f);
    c.fill(dot, Color::white());
}

}  // namespace

void registerSnapListSprites() {
    // The border spans shadow room plus corner radius, so stretching the card leaves its corners
    // undistorted.
    kit::paint::registerSprite(kSnapCardSprite, 200, 160, {.border = kit::paint::uniformBorder(kRoom + kCardRadius)},
                               drawCard);
    kit::paint::registerSprite(kSnapDotSprite, 32, 32, {}, drawDot);
}

}  // namespace content::ui
