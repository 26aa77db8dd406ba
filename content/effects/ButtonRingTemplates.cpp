#include "content/effects/ButtonRingTemplates.h"

#include <string>

#include "content/kit/paint/Picture.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/EffectButton.h"

namespace content::effects {
namespace {

using kit::paint::Picture;
using kit::paint::Shape;
using engine::Color;

constexpr float kStroke = 8.0f;
constexpr float kGlow = 4.0f;   // soft light beyond each side of the band
constexpr float kHaze = 22.0f;  // faint light fading in from the band towards the middle
// The band's centre line sits this far inside the picture, so the glow is not cut off.
constexpr float kEdgeRoom = kStroke / 2.0f + kGlow + 3.0f;
constexpr float kCornerRadius = 30.0f;

/// A solid white band along `centreLine`, a soft glow either side and a faint haze fading in.
/// Everything is drawn from distances to the line, so along straight stretches every cross
/// section is the same and a nine-slice centre can stretch without showing a seam.
void drawRing(Picture& c, const Shape& centreLine) {
    constexpr int kHazeSteps = 11;
    constexpr int kGlowSteps = 4;
    const Shape inner = centreLine.expanded(-kStroke / 2.0f);
    for (int i = 1; i <= kHazeSteps; ++i) {
        const float depth = kHaze * static_cast<float>(i) / kHazeSteps;
        c.fill(inner.outline(depth, kit::paint::Align::Inside), Color::white(), 0.035f);
    }
    for (int i = 1; i <= kGlowSteps; ++i) {
        const float reach = kGlow * static_cast<float>(i) / kGlowSteps;
        c.fill(centreLine.outline(kStroke + 2.0f * reach), Color::white(), 0.2f);
    }
    c.fill(centreLine.outline(kStroke), Color::white());
}

void registerRingSprites() {
    kit::paint::registerSprite(kCircleRingSprite, 256, 256, {}, [](Picture& c) {
        drawRing(c, Shape::circle({128.0f, 128.0f}, 128.0f - kEdgeRoom));
    });
    const int side = static_cast<int>(2.0f * kRectangleRingBorder) + 8;
    kit::paint::registerSprite(kRectangleRingSprite, side, side, {.border = kit::paint::uniformBorder(kRectangleRingBorder)},
                        [](Picture& c) {
                            drawRing(c, Shape::roundedRect(c.box().inflated(-kEdgeRoom), kCornerRadius));
                        });
}

void addRing(const std::string& path, const char* sprite, engine::ImageType type) {
    engine::Templates::add(path, [sprite, type](engine::GameObject& root) {
        engine::RectTransform::of(root);
        auto& image = root.addComponent<engine::UiImage>();
        image.sprite = kit::paint::sprite(sprite);
        image.type = type;
        image.raycastTarget = false;  // a growing ring must not catch presses meant for what lies below
        root.addComponent<quenvale::EffectButton>();
    });
}

}  // namespace

void registerButtonRingTemplates() {
    registerRingSprites();
    addRing(quenvale::DATA_RESOURCES::PREFAB::CIRCLE_BUTTON_EFFECT, kCircleRingSprite, engine::ImageType::Simple);
    addRing(quenvale::DATA_RESOURCES::PREFAB::REC_BUTTON_EFFECT, kRectangleRingSprite, engine::ImageType::Sliced);
}

}  // namespace content::effects
