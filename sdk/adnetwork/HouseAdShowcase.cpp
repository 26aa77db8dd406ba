/*
 * Paints one frame of the ad from a HouseAdMoment, working out positions, fades and pops from the
 * clock values in it. The constructor loads the art once; for a missing piece the code draws a
 * plain shape or leaves it out. draw() goes back to front inside a clip: backdrop, slides, end
 * card, then badge, title, caption, button and progress bar, and last the countdown or the close
 * button. After a rewarded video has played, `ending` runs from 0 to 1 and moves the title down,
 * the caption out and the end card in.
 */
#include "sdk/adnetwork/HouseAdShowcase.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "sdk/adnetwork/HouseAdDrawing.h"

namespace sdk::adnetwork {
namespace {

using engine::Color;
using engine::Vec2;

constexpr double kTwoPi = 6.283185307179586;

const Color kBackdrop = Color::rgb8(28, 38, 88);
const Color kInk = Color::rgb8(27, 35, 80);
const Color kButtonEdge = Color::rgb8(22, 110, 40);
const Color kBarGroove = Color::rgb8(0, 0, 0, 110);
const Color kBarFill = Color::rgb8(255, 206, 58);

// Where things go, in reference pixels from the top centre.
constexpr float kTitleY = 215.0f;
constexpr float kEndTitleY = 520.0f;
constexpr float kCaptionY = 352.0f;
constexpr float kCallToActionY = 1130.0f;
constexpr float kBarY = 1246.0f;  // the bar's centre line
constexpr float kBarWidth = 640.0f;
constexpr float kBarHeight = 26.0f;
constexpr float kBarInset = 5.0f;

// Null for an empty path, which the drawing code takes as a sign to draw the piece plain or not at
// all.
std::shared_ptr<engine::Sprite> load(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources<engine::Sprite>::load(path);
}

// One texel of the sprite counts as one reference pixel: a sprite 200 wide is drawn 100 wide on a
// game area 640 high, where unit is 0.5.
Vec2 referenceSize(const engine::Sprite& s, const HouseAdLayout& layout) {
    return Vec2{static_cast<float>(s.rect.w), static_cast<float>(s.rect.h)} * layout.unit;
}

/// A pulse between 0 and 1 every `period` seconds.
float pulse(double clock, double period) { return 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * clock / period)); }

}  // namespace

// The parameter is moved from first, so the texts and slides must be built from inventory_ and
// after it.
HouseAdShowcase::HouseAdShowcase(HouseAdInventory inventory)
    : inventory_(std::move(inventory)), texts_(inventory_.font), slides_(inventory_, texts_) {
    const HouseAdArt& a = inventory_.art;
    // Filled by position: the order must follow art_'s fields, and two sprites swapped here would
    // still compile.
    art_ = {load(a.logo),           load(a.captionRibbon), load(a.callToAction), load(a.closeButton),
            load(a.countdownBadge), load(a.closePill),     load(a.barTrack),     load(a.barFill),
            load(a.adBadge),        load(a.endBackdrop),   load(a.endRays)};
}

HouseAdShowcase::~HouseAdShowcase() = default;

bool HouseAdShowcase::drawPiece(engine::RenderContext& context, const std::shared_ptr<engine::Sprite>& piece,
                                Vec2 centre, const HouseAdLayout& layout, float scale, float alpha) {
    // The result tells whether the piece exists, not whether it was painted. At the start of a pop
    // the scale is 0, and a true result keeps the caller from flashing its plain shape.
    if (!piece || scale <= 0.0f || alpha <= 0.0f) return piece != nullptr;
    const Vec2 size = referenceSize(*piece, layout) * scale;
    // Shifts the pivot so the picture's middle lands on `centre` wherever its own pivot is. A
    // pivot at the bottom edge of a piece 100 high goes 50 below the centre; y is negated because
    // pivots count up and the layout counts down.
    drawing::sprite(context, *piece,
                    {.pivot = centre + Vec2::scale(piece->pivot - Vec2{0.5f, 0.5f}, {size.x, -size.y}),
                     .size = size,
                     .color = Color::white().withAlpha(alpha)});
    return true;
}

void HouseAdShowcase::draw(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment) {
    // The ad owns the game's area only: the slides' push-in must not spill onto the bars.
    context.backend().setClip(engine::RectInt{0, 0, static_cast<int>(layout.width), static_cast<int>(layout.height)});
    drawing::fillRect(context, {0, 0}, {layout.width, layout.height}, kBackdrop);
    // Goes from 0 to 1 in the half second after a rewarded video ends, fast at first: 0.75 after
    // 0.25 seconds. The max() is for closeShownFor, which is -1 until the button appears.
    const float ending =
        moment.playedToEnd ? drawing::outQuad(static_cast<float>(std::max(0.0, moment.closeShownFor) / 0.5)) : 0.0f;
    // Once the end card's own backdrop covers everything, the slides behind it need no drawing.
    if (ending < 1.0f || !art_.endBackdrop)
        slides_.draw(context, layout, moment.clock, moment.kind == AdKind::Interstitial);
    if (ending > 0.0f) drawEndCard(context, layout, moment, ending);
    drawBadge(context, layout);
    drawTitle(context, layout, moment, ending);
    drawCaption(context, layout, moment, ending);
    drawCallToAction(context, layout, moment);
    drawProgressBar(context, layout, moment);
    if (moment.closable) drawCloseButton(context, layout, moment);
    else drawCountdown(context, layout, moment);
    // Lifts the clip so that it does not cut what is drawn after the ad; an early return added
    // above would have to do the same.
    context.backend().setClip(std::nullopt);
}

void HouseAdShowcase::drawBadge(engine::RenderContext& context, const HouseAdLayout& layout) {
    // Measured from the left edge, not from the top centre, so the badge stays in its corner at
    // any width.
    const Vec2 centre{58.0f * layout.unit, 50.0f * layout.unit};
    if (!drawPiece(context, art_.adBadge, centre, layout))
        drawing::fillRect(context, centre - Vec2{34, 20} * layout.unit, Vec2{68, 40} * layout.unit,
                          Color::black().withAlpha(0.45f));
    texts_.draw(context, "AD", 26.0f, centre, layout, kInk);
}

void HouseAdShowcase::drawTitle(engine::RenderContext& context, const HouseAdLayout& layout,
                                const HouseAdMoment& moment, float ending) {
    // Sways 6 reference pixels up and down every 2.2 seconds.
    const float bob = 6.0f * static_cast<float>(std::sin(kTwoPi * moment.clock / 2.2));
    // Slides from 215 to 520 as the end card comes in, passing 367.5 when ending is 0.5.
    const float y = kTitleY + (kEndTitleY - kTitleY) * ending + bob;
    const float scale = 1.0f + 0.08f * ending;
    const Vec2 centre = layout.fromTopCentre(0, y);
    drawPiece(context, art_.logo, centre, layout, scale);
    // The lift of the text grows with the scale, so the title keeps its place on the banner.
    texts_.draw(context, inventory_.title, 84.0f, centre - Vec2{0, 6.0f * layout.unit * scale}, layout, kInk, scale);
}

void HouseAdShowcase::drawCaption(engine::RenderContext& context, const HouseAdLayout& layout,
                                  const HouseAdMoment& moment, float ending) {
    // The fade below runs twice as fast as the end card and reaches zero at 0.5, so from there on
    // nothing would show. Testing for no slides comes before a slide's index is asked for.
    if (slides_.empty() || ending >= 0.5f) return;
    const bool loops = moment.kind == AdKind::Interstitial;
    const std::size_t slide = slides_.slideAt(moment.clock, loops);
    const std::string& caption = slides_.caption(slide);
    if (caption.empty()) return;
    // Each caption pops in with its slide.
    const float pop = drawing::outBack(static_cast<float>(slides_.slideShownFor(moment.clock, loops) / 0.35));
    const float alpha = 1.0f - engine::clamp01(2.0f * ending);
    const Vec2 centre = layout.fromTopCentre(0, kCaptionY);
    // The pop overshoots to about 1.1, so the ribbon grows from 0.6 to about 1.04 of its size and
    // settles at 1; the text shares scale and alpha to stay fitted to it.
    drawPiece(context, art_.captionRibbon, centre, layout, 0.6f + 0.4f * pop, alpha);
    texts_.draw(context, caption, 38.0f, centre - Vec2{0, 4.0f * layout.unit}, layout, kInk, 0.6f + 0.4f * pop, alpha);
}

void HouseAdShowcase::drawEndCard(engine::RenderContext& context, const HouseAdLayout& layout,
                                  const HouseAdMoment& moment, float ending) {
    // The plain version only darkens the picture to 70 percent at most, which is why draw() keeps
    // painting the slides when there is no backdrop.
    if (art_.endBackdrop)
        drawing::cover(context, *art_.endBackdrop, {0, 0}, {layout.width, layout.height},
                       Color::white().withAlpha(ending));
    else
        drawing::fillRect(context, {0, 0}, {layout.width, layout.height},
                          Color::rgb8(10, 14, 40).withAlpha(0.7f * ending));
    if (art_.endRays) {
        // Upright and, once grown, of one size: a software renderer only copies it then.
        const Vec2 size = referenceSize(*art_.endRays, layout) * (0.6f + 0.4f * ending);
        // Varies between 0.8 and 1, and is multiplied by the fade so the rays still start from
        // nothing.
        const float glow = 0.8f + 0.2f * pulse(moment.clock, 1.6);
        drawing::sprite(context, *art_.endRays,
                        {.pivot = layout.fromTopCentre(0, kEndTitleY),
                         .size = size,
                         .color = Color::white().withAlpha(ending * glow)});
    }
    // The lineup's time starts 0.2 seconds after the card, so it is negative until then.
    slides_.drawLineup(context, layout, std::max(0.0, moment.closeShownFor) - 0.2);
    texts_.draw(context, inventory_.tagline, 40.0f, layout.fromTopCentre(0, kEndTitleY + 150.0f), layout, kInk, 1.0f,
                ending);
    texts_.draw(context, inventory_.endCaption, 34.0f, layout.fromTopCentre(0, kEndTitleY + 222.0f), layout, kInk,
                1.0f, ending);
}

void HouseAdShowcase::drawCallToAction(engine::RenderContext& context, const HouseAdLayout& layout,
                                       const HouseAdMoment& moment) {
    const float scale = 1.0f + 0.06f * pulse(moment.clock, 1.1);
    const Vec2 centre = layout.fromTopCentre(0, kCallToActionY);
    // The plain button is 400 x 104 with half of that taken off the centre, both scaled, so it
    // swells around its middle as the painted one does.
    if (!drawPiece(context, art_.callToAction, centre, layout, scale))
        drawing::fillRect(context, centre - Vec2{200, 52} * (layout.unit * scale),
                          Vec2{400, 104} * (layout.unit * scale), Color::rgb8(60, 190, 70));
    texts_.draw(context, inventory_.callToAction, 52.0f, centre - Vec2{0, 5.0f * layout.unit * scale}, layout,
                kButtonEdge, scale);
}

void HouseAdShowcase::drawProgressBar(engine::RenderContext& context, const HouseAdLayout& layout,
                                      const HouseAdMoment& moment) {
    const Vec2 topLeft = layout.fromTopCentre(-0.5f * kBarWidth, kBarY - 0.5f * kBarHeight);
    const Vec2 size = Vec2{kBarWidth, kBarHeight} * layout.unit;
    if (art_.barTrack) drawing::band(context, *art_.barTrack, topLeft, size);
    else drawing::fillRect(context, topLeft, size, kBarGroove);
    const float inset = kBarInset * layout.unit;
    // Only the room inside the groove is shared out: at half progress the fill is (640 - 10) * 0.5
    // = 315 reference pixels wide and 16 high.
    const Vec2 fillSize{(size.x - 2.0f * inset) * moment.progress, size.y - 2.0f * inset};
    if (fillSize.x <= 0.0f) return;
    if (art_.barFill) drawing::band(context, *art_.barFill, topLeft + Vec2{inset, inset}, fillSize);
    else drawing::fillRect(context, topLeft + Vec2{inset, inset}, fillSize, kBarFill);
}

void HouseAdShowcase::drawCountdown(engine::RenderContext& context, const HouseAdLayout& layout,
                                    const HouseAdMoment& moment) {
    const Vec2 centre = layout.closeCentre();
    if (moment.kind == AdKind::Rewarded) {
        if (!drawPiece(context, art_.countdownBadge, centre, layout))
            drawing::fillRect(context, centre - Vec2{36, 36} * layout.unit, Vec2{72, 72} * layout.unit,
                              Color::black().withAlpha(0.45f));
        texts_.draw(context, std::to_string(moment.secondsLeft), 40.0f, centre, layout, kInk);
        return;
    }
    // "Close in N" ends where the button will be, so the X takes its place.
    const std::string label = "Close in " + std::to_string(moment.secondsLeft);
    // Must be given the same text, size and colour as the draw below, since the pill is sized from
    // it. Without a texture only the padding is left, 22 reference pixels on each side.
    const engine::Texture* text = texts_.line(label, 30.0f, layout, kInk);
    // The right edge of the button's circle, 78 - 46 = 32 reference pixels from the screen's edge;
    // the pill grows leftwards from it with the label.
    const float right = centre.x + layout.closeRadius();
    const float width = (text ? static_cast<float>(text->width()) : 0.0f) + 44.0f * layout.unit;
    const Vec2 pillTopLeft{right - width, centre.y - 28.0f * layout.unit};
    const Vec2 pillSize{width, 56.0f * layout.unit};
    if (art_.closePill) drawing::band(context, *art_.closePill, pillTopLeft, pillSize);
    else drawing::fillRect(context, pillTopLeft, pillSize, Color::black().withAlpha(0.45f));
    texts_.draw(context, label, 30.0f, {right - 0.5f * width, centre.y}, layout, kInk);
}

void HouseAdShowcase::drawCloseButton(engine::RenderContext& context, const HouseAdLayout& layout,
                                      const HouseAdMoment& moment) {
    const Vec2 centre = layout.closeCentre();
    // Pops in over 0.3 seconds from the moment the button appeared.
    const float pop = drawing::outBack(static_cast<float>(std::max(0.0, moment.closeShownFor) / 0.3));
    // Shrinks by a tenth while held; the area that takes the press comes from the layout and stays
    // the same.
    const float scale = pop * (moment.closePressed ? 0.9f : 1.0f);
    if (drawPiece(context, art_.closeButton, centre, layout, scale)) return;
    const float r = layout.closeRadius() * scale;
    drawing::fillRect(context, centre - Vec2{r, r}, {2 * r, 2 * r}, Color::white());
    // Two crossed bars make the X. Each reaches 0.55 r from the centre, so they stay inside the
    // white square at every scale of the pop.
    drawing::fillBar(context, centre, 1.1f * r, 0.22f * r, 45.0f, kInk);
    drawing::fillBar(context, centre, 1.1f * r, 0.22f * r, -45.0f, kInk);
}

}  // namespace sdk::adnetwork
