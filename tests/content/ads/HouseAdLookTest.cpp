/*
 * Renders house ads offscreen and checks the pixels, after making sure that the inventory's
 * pictures and font load. The drawing test advances an ad by its own clock in drawn, reads the
 * frame back, and compares it with the frame before and with the place where the close button
 * reports itself. It does so for a portrait output and for a wide one with bars at the sides.
 * Because the same ad object is carried from one picture to the next, the requested times have to
 * rise. Setting QUENVALE_HOUSE_AD_SHOTS to a folder also saves the frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/StartupConfig.h"
#include "engine/render/Font.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "sdk/adnetwork/HouseAdInventory.h"
#include "sdk/adnetwork/HouseAdOverlay.h"

namespace {

using sdk::adnetwork::AdKind;
using sdk::adnetwork::HouseAdOverlay;

struct Output {
    int width, height, gameWidth, gameHeight;
};

class HouseAdLook : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::registerAll(); }

    /// The ad after `seconds` of its clock, drawn into `output`.
    static engine::Image drawn(HouseAdOverlay& ad, const Output& output, double seconds) {
        while (ad.clock() + 1.0 / 120.0 < seconds) ad.frame(1.0f / 60.0f, {});
        // A new backend is made for each picture, so nothing drawn earlier can show through. If it
        // can't be made, the empty image goes back to the caller, whose width check then stops the
        // test.
        auto backend =
            engine::SdlRenderBackend::offscreen(output.width, output.height, output.gameWidth, output.gameHeight);
        engine::Image image;
        if (!backend) return image;
        backend->begin(engine::Color::black());
        engine::RenderContext context(*backend, nullptr);
        ad.draw(context);
        backend->end();
        backend->readPixels(image);
        return image;
    }

    // Without the environment variable nothing is written, so a normal run leaves no files behind.
    static void keep(const engine::Image& image, const std::string& name) {
        if (const char* dir = std::getenv("QUENVALE_HOUSE_AD_SHOTS")) {
            std::string error;
            EXPECT_TRUE(engine::writePng(image, std::string(dir) + "/" + name + ".png", error)) << error;
        }
    }
};

// The mean of the three channels on a scale of 0 to 1, alpha ignored: white gives 765 / 765 = 1.
float brightness(engine::Rgba8 p) { return (p.r + p.g + p.b) / (3.0f * 255.0f); }

TEST_F(HouseAdLook, EveryPictureOfTheInventoryIsThere) {
    const sdk::adnetwork::HouseAdInventory inventory = sdk::adnetwork::houseAdInventory();
    ASSERT_GE(inventory.slides.size(), 3u);
    // A set, so a picture shared by several slides is loaded and reported once.
    std::set<std::string> paths{inventory.art.logo,      inventory.art.captionRibbon, inventory.art.callToAction,
                                inventory.art.closeButton, inventory.art.countdownBadge, inventory.art.closePill,
                                inventory.art.barTrack,  inventory.art.barFill,       inventory.art.adBadge,
                                inventory.art.endBackdrop, inventory.art.endRays};
    paths.insert(inventory.art.balls.begin(), inventory.art.balls.end());
    paths.insert(inventory.art.ballFaces.begin(), inventory.art.ballFaces.end());
    for (const auto& slide : inventory.slides) {
        EXPECT_FALSE(slide.caption.empty());
        paths.insert(slide.background);
        paths.insert(slide.cannon.bullet);
        for (const auto& part : slide.cannon.parts) paths.insert(part.sprite);
    }
    for (const std::string& path : paths) EXPECT_TRUE(engine::Resources<engine::Sprite>::load(path)) << path;
    EXPECT_TRUE(engine::Resources<engine::Font>::load(inventory.font));
}

TEST_F(HouseAdLook, TheShowcaseMovesAndTheCloseButtonIsDrawnWherePressesGo) {
    // The first output has the game's own size. The second is 1920 wide for a game 608 wide, which
    // leaves 1312 columns over for the bars.
    for (const Output output : {Output{720, 1280, 720, 1280}, Output{1920, 1080, 608, 1080}}) {
        engine::StartupConfig config;
        config.screen = {output.gameWidth, output.gameHeight};
        engine::Engine world(config);
        const engine::Viewport viewport(output.width, output.height, output.gameWidth, output.gameHeight);
        for (const AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
            // The cast is not checked at run time, so makeHouseAd has to return a HouseAdOverlay
            // for both kinds.
            auto ad = std::static_pointer_cast<HouseAdOverlay>(sdk::adnetwork::makeHouseAd(kind, {}));
            engine::Image previous;
            // Keep these in rising order: drawn can only move the clock forward, and an earlier
            // time would give the same frame again and fail the comparison below.
            for (const double seconds : {1.2, 2.8, 4.0, 8.5, 15.6}) {
                const std::string name = std::string(kind == AdKind::Rewarded ? "rewarded_" : "interstitial_") +
                                         std::to_string(output.width) + "x" + std::to_string(output.height) + "_" +
                                         std::to_string(static_cast<int>(seconds * 10));
                SCOPED_TRACE(name);
                const engine::Image image = drawn(*ad, output, seconds);
                ASSERT_EQ(image.width(), output.width);
                keep(image, name);
                // The first picture of an ad has nothing to be compared with. Later ones have the
                // same output size, so one byteSize fits both buffers, and a single differing byte
                // is enough.
                if (!previous.empty()) {
                    EXPECT_NE(std::memcmp(previous.data(), image.data(), image.byteSize()), 0);
                }
                previous = image;
                if (viewport.letterboxed()) {
                    // Both samples lie in the second column outside the game's area, x - 2 on the
                    // left and x + w + 1 on the right, so neither touches the edge itself.
                    EXPECT_EQ(image.at(viewport.area().x - 2, output.height / 3), engine::SdlRenderBackend::kBarColor);
                    EXPECT_EQ(image.at(viewport.area().x + viewport.area().w + 1, output.height / 3),
                              engine::SdlRenderBackend::kBarColor);
                }
                if (const auto button = ad->closeButton()) {
                    // Screen point (y up) to output pixels: the X's crossing is dark, its circle white.
                    const engine::Vec2 centre = viewport.toOutput({button->x, output.gameHeight - button->y});
                    // A point this far right of the centre is clear of the crossing but still on
                    // the circle. At 1280 high and scale 1 it is 0.75 * 46 = 34.5 pixels; at 1080
                    // high it is about 29.1 before scaling.
                    const float r = 0.75f * 46.0f * output.gameHeight / 1280.0f * viewport.scale();
                    EXPECT_LT(brightness(image.at(static_cast<int>(centre.x), static_cast<int>(centre.y))), 0.35f);
                    EXPECT_GT(brightness(image.at(static_cast<int>(centre.x + r), static_cast<int>(centre.y))), 0.8f);
                }
            }
        }
    }
}

}  // namespace
