/*
 * Draws house ads into offscreen images at several moments of their clock and checks the pixels:
 * the game's area must hold a real picture and the bars beside it must keep their own colour. An
 * ad is advanced frame by frame to the wanted time, drawn once, and its image read back and
 * sampled. No window is needed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/StartupConfig.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "sdk/adnetwork/HouseAdOverlay.h"

namespace sdk::adnetwork {
namespace {

struct Output {
    int width, height;     // the window or screenshot
    int gameWidth, gameHeight;  // the game's area inside it
};

/// The overlay drawn after `seconds` of its clock, into an offscreen output.
engine::Image drawnAt(HouseAdOverlay& ad, const Output& output, double seconds) {
    while (ad.clock() + 1.0 / 120.0 < seconds) ad.frame(1.0f / 60.0f, {});
    // Each picture gets a new backend, so nothing drawn at an earlier time can show through.
    auto backend =
        engine::SdlRenderBackend::offscreen(output.width, output.height, output.gameWidth, output.gameHeight);
    EXPECT_TRUE(backend);
    engine::Image image;
    if (!backend) return image;
    backend->begin(engine::Color::black());
    engine::RenderContext context(*backend, nullptr);
    ad.draw(context);
    backend->end();
    EXPECT_TRUE(backend->readPixels(image));
    return image;
}

// Looks at every third pixel in both directions, which is enough to tell a picture from a flat
// fill at a ninth of the work.
std::set<std::uint32_t> coloursIn(const engine::Image& image, const engine::RectInt& area) {
    std::set<std::uint32_t> colours;
    for (int y = area.y; y < area.y + area.h; y += 3)
        for (int x = area.x; x < area.x + area.w; x += 3) {
            const engine::Rgba8 p = image.at(x, y);
            // Packs red, green and blue into one number for the set; alpha is left out.
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        }
    return colours;
}

TEST(HouseAdDrawing, FillsTheGameAreaAndLeavesTheBarsAlone) {
    // The first output is all game area and has no bars. The second leaves 1920 - 608 = 1312
    // columns, or 656 on each side.
    for (const Output output : {Output{720, 1280, 720, 1280}, Output{1920, 1080, 608, 1080}}) {
        engine::StartupConfig config;
        config.screen = {output.gameWidth, output.gameHeight};
        engine::Engine world(config);
        const engine::Viewport viewport(output.width, output.height, output.gameWidth, output.gameHeight);
        for (const AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
            HouseAdOverlay ad(kind, {}, houseAdInventory());
            // The times must ascend: all three pictures come from the same ad, whose clock only
            // moves forward.
            for (const double seconds : {0.5, 7.0, 16.0}) {
                SCOPED_TRACE(testing::Message() << output.width << "x" << output.height << " at " << seconds << " s");
                const engine::Image image = drawnAt(ad, output, seconds);
                // Asserted, because sampling an image of another size would read the wrong pixels.
                ASSERT_EQ(image.width(), output.width);
                EXPECT_GT(coloursIn(image, viewport.area()).size(), 4u) << "a picture, not a flat fill";
                if (viewport.letterboxed()) {
                    // Column 4 at half height lies well inside the left bar.
                    const engine::Rgba8 bar = image.at(4, output.height / 2);
                    EXPECT_EQ(bar, engine::SdlRenderBackend::kBarColor);
                }
                // When this variable names a folder, the pictures are also written there to be
                // looked at. Tenths of a second go into the name, so 0.5 seconds ends in `_5.png`.
                if (const char* dir = std::getenv("QUENVALE_HOUSE_AD_SHOTS")) {
                    std::string error;
                    const std::string name =
                        std::string(dir) + "/plain_" + (kind == AdKind::Rewarded ? "rewarded_" : "interstitial_") +
                        std::to_string(output.width) + "_" + std::to_string(static_cast<int>(seconds * 10)) + ".png";
                    EXPECT_TRUE(engine::writePng(image, name, error)) << error;
                }
            }
        }
    }
}

}  // namespace
}  // namespace sdk::adnetwork
