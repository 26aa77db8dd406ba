/*
 * Checks the circle and rectangle ring templates that go around buttons, mostly by reading the
 * pixels of their sprites. The fixture registers the templates, and the first test instantiates
 * both and walks across each picture. The circle is drawn whole, while the rectangle is sliced and
 * stretched, so a second test makes sure that its borders enclose everything that must not
 * stretch.
 */
#include <cstdio>
#include <string>

#include "content/effects/ButtonRingTemplates.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/Template.h"
#include "engine/render/Png.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/EffectButton.h"
#include "tests/support/game/GameHarness.h"

namespace {

using quenvale::DATA_RESOURCES;
using testing_support::GameHarness;

class ButtonRingTemplatesTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // Runs after the harness is set up and before a test body looks up a path.
        content::effects::registerButtonRingTemplates();
    }
};

/// Writes the picture for a reviewer to look at; a failure to write is only reported.
void savePngForReview(const engine::Image& image, const std::string& path) {
    std::string error;
    if (!engine::writePng(image, path, error))
        std::printf("note: could not write %s: %s\n", path.c_str(), error.c_str());
}

TEST_F(ButtonRingTemplatesTest, EachRingIsAnUntouchableWhiteBandWithAClearMiddle) {
    struct Case {
        const std::string& path;
        engine::ImageType type;
        const char* review;
    };
    // The circle keeps its proportions as a simple image. The rectangle is sliced so that it can
    // fit buttons of different shapes.
    const Case cases[] = {
        {DATA_RESOURCES::PREFAB::CIRCLE_BUTTON_EFFECT, engine::ImageType::Simple, "/tmp/quenvale-ring-circle.png"},
        {DATA_RESOURCES::PREFAB::REC_BUTTON_EFFECT, engine::ImageType::Sliced, "/tmp/quenvale-ring-rectangle.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::Template* ring = engine::Templates::find(c.path);
        ASSERT_NE(ring, nullptr);
        engine::GameObject& made = ring->instantiate();
        ASSERT_NE(made.getComponent<engine::RectTransform>(), nullptr);
        auto* effect = made.getComponent<quenvale::EffectButton>();
        ASSERT_NE(effect, nullptr);
        engine::UiImage* image = effect->Image.get();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->type, c.type);
        // Pointer hits must pass through the ring to the button it surrounds.
        EXPECT_FALSE(image->raycastTarget);
        ASSERT_NE(image->sprite, nullptr);

        const engine::Image& pixels = image->sprite->texture->image();
        const int w = pixels.width(), h = pixels.height();
        EXPECT_EQ(pixels.at(w / 2, h / 2).a, 0) << "the button shows through the middle";
        EXPECT_EQ(pixels.at(0, h / 2).a, 0) << "the glow fades out before the picture's edge";
        // Walks the middle row from the left edge to the centre, which crosses the ring once, and
        // counts the fully opaque pixels.
        int band = 0;
        for (int x = 0; x < w / 2; ++x) {
            const engine::Rgba8 p = pixels.at(x, h / 2);
            band += p.a == 255;
            if (p.a > 0) {
                // A sum of 765 is possible only with all three channels at 255. The faint glow
                // pixels are held to this too, because a tint multiplies the colour and a grey
                // pixel would come out darker than the band.
                EXPECT_EQ(p.r + p.g + p.b, 3 * 255) << "white at x " << x << ", so the ring takes its tint";
            }
        }
        EXPECT_GE(band, 5) << "a solid band across the ring";
        savePngForReview(pixels, c.review);
    }
}

TEST_F(ButtonRingTemplatesTest, RectangleRingCornersStayOutOfTheStretch) {
    auto ring = content::kit::paint::sprite(content::effects::kRectangleRingSprite);
    ASSERT_NE(ring, nullptr);
    const engine::SpriteBorder border = ring->border;
    // All four sides must match the shared constant, so the corners are equal squares.
    for (float side : {border.left, border.bottom, border.right, border.top})
        EXPECT_EQ(side, content::effects::kRectangleRingBorder);
    // Between the borders every row and column repeats, so stretching it shows no seam.
    const engine::Image& pixels = ring->texture->image();
    // The stretched columns run from the left border up to, but not including, the right one. With
    // a width of 64 and borders of 24 that would be columns 24 to 39.
    const int from = static_cast<int>(border.left), to = pixels.width() - static_cast<int>(border.right);
    // Each row is compared with its own pixel in the first stretched column, over the full height,
    // so the top and bottom bands are covered as well. The assert stops at the first mismatch
    // instead of reporting thousands.
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = from; x < to; ++x) ASSERT_EQ(pixels.at(x, y), pixels.at(from, y)) << x << "," << y;
}

}  // namespace
