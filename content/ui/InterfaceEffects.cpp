/*
 * Draws two decorative pictures in code, a band of light and a snowflake, and builds the interface
 * parts that use them. shine places a clipped stripe inside a host and gives an effect component
 * both the host's image and the stripe; snowfall places an area and gives its component a flake
 * template and a rect. The builders find pictures and the flake template by name, so
 * registerInterfaceEffects has to run before either is used.
 */
#include "content/ui/InterfaceEffects.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/kit/paint/PaintKit.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/UiInk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/effects/FlashEfffect.h"
#include "game/effects/SnowBackground.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::Picture;
using kit::paint::Shape;

// Size on the interface, separate from the 48 by 48 pixels the picture is registered with;
// changing one leaves the other as it is.
constexpr float kFlakeSize = 30.0f;

/// A slanted band of light, brightest along its middle, with a thin sister band behind it.
void drawShine(Picture& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // Draws one band from its edges at mid-height: the slant moves them right at y = 0 and left at
    // y = h. At 64 by 128 the slant is 19.2, so the wide band (19.2 to 49.92) spans 38.4 to 69.12
    // at y = 0 and 0 to 30.72 at y = h. The gradient runs across that whole reach, so alpha falls
    // to zero at the outermost corners and peaks in the middle.
    const auto band = [&](float left, float right, float peak) {
        const float slant = w * 0.3f;
        const std::array<Vec2, 4> shape{Vec2{left + slant, 0.0f}, Vec2{right + slant, 0.0f}, Vec2{right - slant, h},
                                        Vec2{left - slant, h}};
        const Color clear = Color::white().withAlpha(0.0f);
        c.fill(Shape::polygon(shape),
               kit::paint::LinearGradient{{left - slant, h / 2.0f}, {right + slant, h / 2.0f},
                                          {{0.0f, clear}, {0.5f, Color::white().withAlpha(peak)}, {1.0f, clear}}});
    };
    band(w * 0.3f, w * 0.78f, 0.7f);
    band(w * 0.1f, w * 0.24f, 0.45f);
}

/// A six-armed crystal with side twigs in a soft glow: it reads as a flake even when small.
void drawSnowflake(Picture& c) {
    const Vec2 centre{c.width() / 2.0f, c.height() / 2.0f};
    // The 5 pixel margin leaves room for what reaches past an arm's end, its own thickness and the
    // 1.2 pixel edge. A 48 pixel picture gives an arm of 19.
    const float arm = c.width() / 2.0f - 5.0f;
    c.fill(Shape::circle(centre, arm),
           kit::paint::radial(centre, arm, {{0.0f, Color::white().withAlpha(0.55f)}, {1.0f, Color::white().withAlpha(0.0f)}}));
    std::vector<Shape> strokes{Shape::circle(centre, 3.5f)};
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
        const Vec2 out{std::cos(a), std::sin(a)};
        strokes.push_back(Shape::line(centre, centre + out * arm, 3.2f));
        // Twigs leave the arm at 55% of its length, 45 degrees to either side. With an arm of 19
        // they start 10.45 from the centre and are 6.65 long, so they end about 15.2 out along the
        // arm, short of its tip.
        const Vec2 twigRoot = centre + out * (arm * 0.55f);
        for (const float side : {-1.0f, 1.0f}) {
            const float b = a + side * std::numbers::pi_v<float> / 4.0f;
            strokes.push_back(Shape::line(twigRoot, twigRoot + Vec2{std::cos(b), std::sin(b)} * (arm * 0.35f), 2.4f));
        }
    }
    // A faint blue edge keeps the white crystal visible over snowy scenery and pale skies.
    for (const Shape& stroke : strokes) c.fill(stroke.expanded(1.2f), kUiInk.withAlpha(0.22f));
    // White goes on in a second pass, after the edges of all strokes; in a single pass the edge of
    // a later arm would tint the white of an earlier one where they meet at the centre.
    for (const Shape& stroke : strokes) c.fill(stroke, Color::white());
}

void buildSnowflake(engine::GameObject& root) {
    UiBuilder(root).size({kFlakeSize, kFlakeSize}).image(kit::paint::sprite(kSnowflakeSprite)).raycastTarget(false);
}

}  // namespace

UiBuilder shine(const UiBuilder& host, engine::UiImage& hostImage, ShineInsets insets, float stripeWidth) {
    UiBuilder area = host.child("Shine").stretch(insets.left, insets.bottom, insets.right, insets.top).mask();
    // Just over the host's picture, so the host's labels and icons stay on top of the light.
    const engine::Transform& pictured = hostImage.transform();
    // If the image is a direct child of the host, the shine takes the next index: a backing at 0
    // puts it at 1. Otherwise, as when the image sits on the host itself, it becomes the first
    // child.
    area.object().transform().setSiblingIndex(pictured.parent() == &host.object().transform() ? pictured.siblingIndex() + 1
                                                                                               : 0);
    // Anchored to the bottom and top edges with a height of 0, the stripe is as tall as the clip
    // area; only its width is fixed.
    UiBuilder stripe = area.child("Flash").anchors({0.5f, 0.0f}, {0.5f, 1.0f}).size({stripeWidth, 0.0f})
                           .image(kit::paint::sprite(kShineSprite)).raycastTarget(false);
    auto& effect = area.object().addComponent<quenvale::FlashEfffect>();
    effect.Image = &hostImage;
    effect.Flash = &stripe.get<engine::UiImage>();
    return area;
}

UiBuilder shine(const UiBuilder& host, ShineInsets insets, float stripeWidth) {
    // The host must carry a UiImage itself; a host whose picture is a child needs the overload
    // above.
    return shine(host, host.get<engine::UiImage>(), insets, stripeWidth);
}

UiBuilder snowfall(const UiBuilder& parent) {
    UiBuilder area = parent.child("Snow").stretch();
    area.object().transform().setAsFirstSibling();
    auto& snow = area.object().addComponent<quenvale::SnowBackground>();
    snow.ImageSnow = engine::Templates::find(kSnowflakeTemplate);
    snow.RectArea = &area.rect();
    return area;
}

void registerInterfaceEffects() {
    kit::paint::registerSprite(kShineSprite, 64, 128, {}, drawShine);
    kit::paint::registerSprite(kSnowflakeSprite, 48, 48, {}, drawSnowflake);
    engine::Templates::add(kSnowflakeTemplate, buildSnowflake);
}

}  // namespace content::ui
