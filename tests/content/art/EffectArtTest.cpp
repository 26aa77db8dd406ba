/*
 * Checks the effect pictures as pixels: their world size, their pivot, how much of the picture is
 * filled, and whether the tinted ones are free of a hue of their own. The suite registers the art
 * once, and the tests then fetch sprites by path from kPictures. coverageOf reduces a picture, or
 * a band of its rows, to a mean colour and a filled share, which the assertions compare with
 * limits. A contact sheet for viewing by eye is written at the end of the first test when asked
 * for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/EffectArt.h"
#include "content/kit/paint/Sprites.h"
#include "engine/render/Png.h"

namespace {

using namespace content::art;
using namespace content::kit::paint;

struct EffectPicture {
    const char* path;
    engine::Vec2 worldSize;
    bool tinted;  // the game colours it, so it must carry no hue of its own
};

// The order here is also the order of the columns on the sheet, and the sheet's width follows from
// the number of entries.
const std::vector<EffectPicture> kPictures{
    {"Images/Effect/blood_drop", {0.234f, 0.3f}, true},     {"Images/Effect/dust_puff", {0.5f, 0.5f}, false},
    {"Images/Effect/burst_ring", {1.0f, 1.0f}, true},       {"Images/Effect/burst_streak", {0.1f, 0.5f}, true},
    {"Images/Effect/burst_puff", {0.6f, 0.6f}, false},      {"Images/Effect/power_up", {1.5f, 1.5f}, false},
    {"Images/Effect/rocket_flash", {1.0f, 1.0f}, false},    {"Images/Effect/bomb_flash", {1.5f, 1.5f}, false},
};

class EffectArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerEffectArt(); }
};

/// Alpha-weighted mean colour (0..1) and the share of the picture covered.
struct Coverage {
    float r = 0, g = 0, b = 0, share = 0;
};

// A negative rowTo means down to the last row; rowTo itself is not included.
Coverage coverageOf(const engine::Image& image, int rowFrom = 0, int rowTo = -1) {
    if (rowTo < 0) rowTo = image.height();
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const engine::Rgba8 p = image.at(x, y);
            // Weighting by alpha keeps the hidden colour of clear pixels out of the mean. One
            // opaque red pixel beside three clear ones gives r = 1 and a share of 0.25.
            r += p.r * p.a;
            g += p.g * p.a;
            b += p.b * p.a;
            a += p.a;
        }
    // A fully clear band has no mean colour; returning zeros avoids dividing by zero.
    if (a == 0) return {};
    const double pixels = static_cast<double>(image.width()) * (rowTo - rowFrom);
    return {static_cast<float>(r / a / 255), static_cast<float>(g / a / 255), static_cast<float>(b / a / 255),
            static_cast<float>(a / pixels / 255)};
}

/// With QUENVALE_EFFECT_SHEET set, the pictures at 160 px a unit over a day and a night sky,
/// the tinted ones coloured as the game would.
void writeSheetIfAsked() {
    const char* path = std::getenv("QUENVALE_EFFECT_SHEET");
    if (!path) return;
    constexpr int kCell = 260;
    // Sheet pixels per picture pixel. A cell of 260 pixels shows 260 / 160 = 1.625 units, so the
    // largest pictures, 1.5 units wide, still fit.
    constexpr float kScale = 160.0f / kEffectPixelsPerUnit;
    const int columns = static_cast<int>(kPictures.size());
    engine::Image sheet(kCell * columns, kCell * 2);
    const std::vector<engine::Color> skies{engine::Color{0.56f, 0.83f, 1.0f, 1.0f}, engine::Color{0.11f, 0.12f, 0.23f, 1.0f}};
    const engine::Color tint{1.0f, 0.3f, 0.42f, 1.0f};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < columns; ++column) {
            const EffectPicture& picture = kPictures[static_cast<std::size_t>(column)];
            const engine::Image& image = sprite(picture.path)->texture->image();
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    const int px = column * kCell + x, py = row * kCell + y;
                    sheet.set(px, py, engine::Image::toPixel(skies[static_cast<std::size_t>(row)]));
                    // Works backwards from the sheet to the picture so that no sheet pixel is
                    // missed: the cell's middle, x = 130, maps to the picture's middle. Around a
                    // small picture sx and sy fall outside it.
                    const int sx = static_cast<int>((x - kCell / 2) / kScale + image.width() * 0.5f);
                    const int sy = static_cast<int>((y - kCell / 2) / kScale + image.height() * 0.5f);
                    engine::Color c = engine::Image::toColor(image.get(sx, sy));
                    // Multiplying can only darken or keep a channel, which is why the tinted
                    // pictures have to be bright and grey to take on the tint fully.
                    if (picture.tinted) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
                    // The colour goes in as opaque and its alpha separately as the blend amount.
                    sheet.blend(px, py, c.withAlpha(1.0f), c.a);
                }
        }
    std::string error;
    EXPECT_TRUE(engine::writePng(sheet, path, error)) << error;
}

TEST_F(EffectArt, EveryPictureLoadsCentredAtItsWorldSize) {
    for (const EffectPicture& picture : kPictures) {
        SCOPED_TRACE(picture.path);
        const auto s = sprite(picture.path);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->worldSize().x, picture.worldSize.x, 0.01f);
        EXPECT_NEAR(s->worldSize().y, picture.worldSize.y, 0.01f);
        EXPECT_EQ(s->pivot, (engine::Vec2{0.5f, 0.5f}));
        const Coverage seen = coverageOf(s->texture->image());
        EXPECT_GT(seen.share, 0.05f) << "the picture shows";
        EXPECT_LT(seen.share, 0.9f) << "the picture is a shape, not a filled box";
        if (picture.tinted) {
            EXPECT_GT(seen.r, 0.7f);
            // Sums the gaps between neighbouring channels: means of 0.80, 0.79 and 0.78 give 0.02
            // and pass, while 0.9, 0.7 and 0.7 give 0.2 and fail.
            EXPECT_LT(std::abs(seen.r - seen.g) + std::abs(seen.g - seen.b), 0.05f) << "neutral under the tint";
        }
    }
    writeSheetIfAsked();
}

TEST_F(EffectArt, StreakHeadLeadsAlongLocalMinusY) {
    // A streak flies along its local -y, the bottom of the picture: the heavy end goes first.
    const engine::Image& image = sprite("Images/Effect/burst_streak")->texture->image();
    const int half = image.height() / 2;
    // Rows count downwards, so the band from half to the height is the bottom. Shares are relative
    // to each band's own area, so an odd height does not skew the comparison.
    EXPECT_GT(coverageOf(image, half, image.height()).share, 1.5f * coverageOf(image, 0, half).share);
}

}  // namespace
