/*
 * Paints the pictures behind the dialog pieces and registers each under its sprite path with a
 * canvas size and, where it is to be stretched, a border. The drawing functions work in canvas
 * coordinates with y growing downwards, and paint back to front: shadow, body, face, then
 * highlights and rims. Shapes that cast the soft shadow stay kRoom inside the canvas so that it
 * has space to fade out. Borders are measured from the canvas edge, so they count that room too.
 */
#include "content/ui/DialogSprites.h"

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
constexpr float kShadowAlpha = 0.38f;
const Color kShadow = kInk.withAlpha(kShadowAlpha);
constexpr float kRoom = kDialogShadowRoom;
// The shadow room in whole pixels, as the margin of the masks that go to softShadow; a fraction in
// kDialogShadowRoom would be cut off.
constexpr int kMargin = static_cast<int>(kDialogShadowRoom);

/// The visible shape's box on a canvas with the shadow room all round.
Box inner(const Picture& c) { return c.box().inflated(-kRoom); }

// The drop moves the shadow down. A larger drop or blur needs a larger kDialogShadowRoom, since
// the canvas ends that far below the visible shape.
void softShadow(Picture& c, const Mask& mask, float drop = 6.0f) {
    inkShadow(c, mask, drop, 4.5f, kShadowAlpha);
}

/// A thick blue frame round a pale face, lit from above: the body of every dialog.
void drawPanel(Picture& c) {
    const Box box = inner(c);
    const float radius = 44.0f;
    const Mask outer = c.mask(Shape::roundedRect(box, radius), kMargin);
    softShadow(c, outer, 8.0f);
    c.fill(outer, kit::paint::vertical(box, hex("#5b8cff"), hex("#2f4fcf")));
    // An inner shadow moved up darkens the bottom edge, which makes the frame bulge. The face
    // below gets one moved down, which darkens its top edge and makes it look set into the frame.
    c.innerShadow(outer, {.offset = {0.0f, -5.0f}, .blur = 3.0f, .color = hex("#1d2f8f").withAlpha(0.8f)});
    c.stroke(Shape::roundedRect(box, radius), 3.0f, Color::white().withAlpha(0.35f), Align::Inside);
    // The face lies 14 inside the frame with a corner radius of 32, so its corners end 46 from the
    // visible edge, within the 60 that the border keeps unstretched.
    const Box faceBox = box.inflated(-14.0f);
    const Mask face = c.mask(Shape::roundedRect(faceBox, radius - 12.0f), 4);
    c.fill(face, kit::paint::vertical(faceBox, hex("#fbfdff"), hex("#dde9ff")));
    c.innerShadow(face, {.offset = {0.0f, 6.0f}, .blur = 4.0f, .color = hex("#27408f").withAlpha(0.45f)});
}

/// A red banner with folded tails behind each end.
void drawRibbon(Picture& c) {
    const Box box = inner(c);
    const float tail = 56.0f;
    const float fold = 18.0f;
    const float h = box.height();
    const Color tailInk = hex("#b3202e");
    // One pass per tail, with side pointing outwards. On the left, edge is x0 and root is x0 + 56;
    // on the right, x1 and x1 - 56. The third point of the polygon lies 20 inwards from the edge
    // at half height and cuts the notch.
    for (const float side : {-1.0f, 1.0f}) {
        const float edge = side < 0 ? box.x0 : box.x1;
        const float root = edge - side * tail;
        const std::array<Vec2, 5> shape{Vec2{root, box.y0 + fold}, Vec2{edge, box.y0 + fold},
                                        Vec2{edge - side * 20.0f, box.y0 + fold + (h - fold) / 2.0f},
                                        Vec2{edge, box.y1}, Vec2{root, box.y1}};
        const Shape piece = Shape::roundedPolygon(shape, 4.0f);
        const Mask mask = c.mask(piece, kMargin);
        softShadow(c, mask, 5.0f);
        c.fill(mask, kit::paint::vertical(Box{box.x0, box.y0 + fold, box.x1, box.y1}, hex("#e2404a"), tailInk));
        // The dark triangle fills the strip of height fold that the band leaves open below itself,
        // and runs 56 * 0.55 = 30.8 outwards from the root, as if the cloth turned behind the
        // band.
        const std::array<Vec2, 3> crease{Vec2{root, box.y1 - fold}, Vec2{root + side * tail * 0.55f, box.y1},
                                         Vec2{root, box.y1}};
        c.fill(Shape::triangle(crease[0], crease[1], crease[2]), hex("#7d1220"));
    }
    // Painted after the tails and reaching 8 past each root, so the band hides where they begin.
    const Box band{box.x0 + tail - 8.0f, box.y0, box.x1 - tail + 8.0f, box.y1 - fold};
    const Shape front = Shape::roundedRect(band, 14.0f);
    const Mask mask = c.mask(front, kMargin);
    softShadow(c, mask, 6.0f);
    c.fill(mask, kit::paint::vertical(band, hex("#ff7a6b"), hex("#e8323f")));
    c.innerShadow(mask, {.offset = {0.0f, -5.0f}, .blur = 2.5f, .color = hex("#9c1a28").withAlpha(0.8f)});
    const Box shine{band.x0 + 16.0f, band.y0 + 7.0f, band.x1 - 16.0f, band.y0 + band.height() * 0.36f};
    c.fill(Shape::roundedRect(shine, shine.height() / 2.0f), Color::white().withAlpha(0.3f));
    c.stroke(front, 3.0f, hex("#ffd2c8").withAlpha(0.7f), Align::Inside);
}

// The lip colour also tints the shadow along the bottom of the face.
struct ButtonInks {
    Color top;
    Color bottom;
    Color lip;
};

/// A chunky rounded button standing on a darker lip, with a gloss stripe along its top.
void drawButton(Picture& c, const ButtonInks& inks) {
    const Box box = inner(c);
    const float lip = kDialogButtonLip;
    const float radius = 34.0f;
    const Shape whole = Shape::roundedRect(box, radius);
    const Mask wholeMask = c.mask(whole, kMargin);
    softShadow(c, wholeMask, 6.0f);
    // The whole shape takes the lip colour first; the face then covers all but the lowest
    // kDialogButtonLip, which is what makes the button look raised.
    c.fill(wholeMask, inks.lip);
    const Box faceBox{box.x0, box.y0, box.x1, box.y1 - lip};
    const Mask face = c.mask(Shape::roundedRect(faceBox, radius), 4);
    c.fill(face, kit::paint::vertical(faceBox, inks.top, inks.bottom));
    c.innerShadow(face, {.offset = {0.0f, -4.0f}, .blur = 2.5f, .color = inks.lip.withAlpha(0.7f)});
    const Box shine{faceBox.x0 + 18.0f, faceBox.y0 + 8.0f, faceBox.x1 - 18.0f, faceBox.y0 + faceBox.height() * 0.38f};
    c.fill(Shape::roundedRect(shine, shine.height() / 2.0f), Color::white().withAlpha(0.38f));
    c.stroke(whole, 3.0f, Color::white().withAlpha(0.55f), Align::Inside);
}

/// A red disc in a white rim carrying a white cross.
void drawClose(Picture& c) {
    // The centre sits 2 above the middle, which leaves the shadow a little more space below the
    // disc.
    const Vec2 centre{c.width() / 2.0f, c.height() / 2.0f - 2.0f};
    const float r = c.width() / 2.0f - kRoom;
    const Mask rim = c.mask(Shape::circle(centre, r), kMargin);
    softShadow(c, rim, 5.0f);
    c.fill(rim, Color::white());
    const Mask face = c.mask(Shape::circle(centre, r - 7.0f), 4);
    c.fill(face, kit::paint::vertical(Box::around(centre, {r, r}), hex("#ff6b6b"), hex("#d62839")));
    c.innerShadow(face, {.offset = {0.0f, -4.0f}, .blur = 2.5f, .color = hex("#8f1326").withAlpha(0.8f)});
    const float arm = r * 0.42f;
    const Shape cross = Shape::line(centre + Vec2{-arm, -arm}, centre + Vec2{arm, arm}, 11.0f);
    const Shape other = Shape::line(centre + Vec2{-arm, arm}, centre + Vec2{arm, -arm}, 11.0f);
    for (const Shape& stroke : {cross, other}) {
        c.fill(stroke.translated({0.0f, 2.5f}), hex("#8f1326").withAlpha(0.6f));
        c.fill(stroke, Color::white());
    }
    c.gloss(face, {.region = {0.18f, 0.08f, 0.82f, 0.42f}, .tilt = 0.0f, .blur = 2.0f,
                   .color = Color::white().withAlpha(0.3f), .fade = 0.9f});
}

/// A sunken pale pill that an amount sits in.
void drawAmountWell(Picture& c) {
    const Box box = inner(c);
    const Shape pill = Shape::roundedRect(box, box.height() / 2.0f);
    const Mask mask = c.mask(pill, 4);
    c.fill(mask, hex("#c6d6f7"));
    c.innerShadow(mask, {.offset = {0.0f, 5.0f}, .blur = 3.0f, .color = hex("#2d3f8a").withAlpha(0.55f)});
    // Aligned outside, so this rim uses 2 of the shadow room instead of narrowing the well.
    c.stroke(pill, 2.0f, Color::white().withAlpha(0.8f), Align::Outside);
}

/// Eight dots fading round a circle; turned, it reads as a loading spinner.
void drawSpinner(Picture& c) {
    const Vec2 centre{c.width() / 2.0f, c.height() / 2.0f};
    const float orbit = c.width() / 2.0f - 20.0f;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        // Sine for x and minus cosine for y put dot 0 at the top and the following ones clockwise,
        // 45 degrees apart.
        const Vec2 at = centre + Vec2{std::sin(angle) * orbit, -std::cos(angle) * orbit};
        // Dividing by 9 keeps the last dot visible: fade runs from 1 to 2/9, so the radius goes
        // from 13 to about 8.3 and the opacity from 1 to about 0.57.
        const float fade = 1.0f - static_cast<float>(i) / 9.0f;
        const Shape dot = Shape::circle(at, 7.0f + 6.0f * fade);
        c.fill(dot.translated({0.0f, 2.0f}), kInk.withAlpha(0.35f * fade));
        c.fill(dot, Color::white().withAlpha(0.45f + 0.55f * fade));
    }
}

/// A white film camera with a play mark: "watch a video".
void drawVideoIcon(Picture& c) {
    // These coordinates are fixed for the 96 x 96 canvas and don't follow a change of its size.
    // The lens starts at x = 62, inside the body that ends at 66, so the two join without a gap.
    const Box body{12.0f, 26.0f, 66.0f, 72.0f};
    const std::array<Vec2, 4> lens{Vec2{62.0f, 42.0f}, Vec2{86.0f, 30.0f}, Vec2{86.0f, 68.0f}, Vec2{62.0f, 56.0f}};
    const Shape camera = Shape::roundedRect(body, 10.0f);
    const Shape horn = Shape::roundedPolygon(lens, 4.0f);
    const Mask bodyMask = c.mask(camera, 8);
    const Mask hornMask = c.mask(horn, 8);
    // Both shadows come before both fills; otherwise the lens would cast its shadow onto the white
    // body.
    c.dropShadow(bodyMask, {.offset = {0.0f, 3.0f}, .blur = 2.0f, .color = kInk.withAlpha(0.45f)});
    c.dropShadow(hornMask, {.offset = {0.0f, 3.0f}, .blur = 2.0f, .color = kInk.withAlpha(0.45f)});
    c.fill(bodyMask, Color::white());
    c.fill(hornMask, Color::white());
    c.fill(Shape::triangle({31.0f, 37.0f}, {31.0f, 61.0f}, {50.0f, 49.0f}).expanded(1.5f), hex("#ff8a1f"));
}

/// A dark translucent pill with a light rim: the toast's line sits on it.
void drawToast(Picture& c) {
    const Box box = inner(c);
    const Shape pill = Shape::roundedRect(box, box.height() / 2.0f);
    const Mask mask = c.mask(pill, kMargin);
    softShadow(c, mask, 6.0f);
    c.fill(mask, hex("#1a2466").withAlpha(0.9f));
    c.stroke(pill, 4.0f, Color::white().withAlpha(0.85f), Align::Inside);
}

void registerFramed(const std::string& path, int width, int height, float border,
                    const kit::paint::Drawing& draw) {
    // The border has to cover the room plus the rounded corner, or stretching distorts the corner.
    // For a button, 38 past the room holds the radius of 34 with 4 to spare.
    kit::paint::registerSprite(path, width, height, {.border = kit::paint::uniformBorder(border)}, draw);
}

void registerButton(const std::string& path, const ButtonInks& inks) {
    // The inks are captured by value because the callers pass temporaries, which a drawing run
    // after this call could no longer refer to.
    registerFramed(path, 200, 140, kRoom + 38.0f, [inks](Picture& c) { drawButton(c, inks); });
}

}  // namespace

void registerDialogSprites() {
    registerFramed(kDialogPanelSprite, 260, 260, kRoom + 60.0f, drawPanel);
    // The ribbon needs unequal borders: 96 at the ends keeps the tails and creases at their drawn
    // width, while 20 above and below holds the fold of 18.
    kit::paint::registerSprite(kDialogRibbonSprite, 360, 150,
                               {.border = {kRoom + 96.0f, kRoom + 20.0f, kRoom + 96.0f, kRoom + 20.0f}}, drawRibbon);
    registerButton(kDialogButtonPrimarySprite, {hex("#8ef05a"), hex("#3cb82e"), hex("#23801c")});
    registerButton(kDialogButtonSecondarySprite, {hex("#6cc3ff"), hex("#2f80ea"), hex("#1b4fa8")});
    registerButton(kDialogButtonVideoSprite, {hex("#c38bff"), hex("#7a3cf0"), hex("#4a1fa6")});
    // Without a border this picture scales as a whole, which suits a round shape; the spinner and
    // the video icon do the same.
    kit::paint::registerSprite(kDialogCloseSprite, 120, 120, {}, drawClose);
    registerFramed(kDialogAmountWellSprite, 140, 100, kRoom + 30.0f, drawAmountWell);
    kit::paint::registerSprite(kDialogSpinnerSprite, 96, 96, {}, drawSpinner);
    kit::paint::registerSprite(kDialogVideoIconSprite, 96, 96, {}, drawVideoIcon);
    registerFramed(kDialogToastSprite, 160, 120, kRoom + 42.0f, drawToast);
}

}  // namespace content::ui
