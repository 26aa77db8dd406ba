/*
 * Opens the play HUD over the real Play scene and checks that something is drawn and that it takes
 * no presses. Each test goes through openHud, which picks the mode, hides the menu, creates the
 * HUD from its template and lets it settle. The drawing tests then set values, let time pass and
 * count screenshot pixels that differ from the camera's background.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/ui/PlayHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/MenuUI.h"
#include "game/ui/PlayUI.h"
#include "tests/support/game/GameHarness.h"

namespace {

using engine::Vec2;
using quenvale::PlayUI;

/// The HUD over the real Play scene, opened and settled.
class PlayHudTest : public testing_support::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // The template must be registered before openHud looks it up by name.
        content::ui::registerPlayHud();
        loadScene("Play");
    }

    PlayUI& openHud(bool survival) {
        auto* play = world->findObjectOfType<quenvale::PlayController>();
        // The mode is set before the HUD is created and opened, so either step sees the right
        // value if it reads it.
        play->SurvivalMode = survival;
        // In a run the menu is gone; only the HUD is over the playfield.
        if (auto* menu = play->MenuUI.get()) menu->gameObject().setActive(false);
        const engine::Template* hud = engine::Templates::find(content::ui::kPlayHudTemplate);
        EXPECT_NE(hud, nullptr);
        auto* ui = hud->instantiate().getComponentInChildren<PlayUI>();
        EXPECT_NE(ui, nullptr);
        step();
        ui->Open();
        stepSeconds(0.5);
        return *ui;
    }

    /// Pixels that differ from the camera's background.
    int drawnPixels(const engine::Image& shot) const {
        // The background goes through the same conversion to 8-bit colour as a picture, so the two
        // can be compared channel by channel.
        const engine::Rgba8 bg = engine::Image::toPixel(world->findObjectOfType<engine::Camera>()->backgroundColor);
        // Allows small differences: against a background of 100, values from 92 to 108 still count
        // as background.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
        int drawn = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const engine::Rgba8 p = shot.at(x, y);
                // One channel outside the tolerance is enough to count the pixel, and alpha is
                // ignored. Over (100, 100, 100), (108, 100, 92) is background and (109, 100, 100)
                // is drawn.
                drawn += !(near(p.r, bg.r) && near(p.g, bg.g) && near(p.b, bg.b));
            }
        return drawn;
    }
};

/// Writes the picture for a reviewer to look at; a failure to write is only reported.
void savePngForReview(const engine::Image& image, const std::string& path) {
    std::string error;
    if (!engine::writePng(image, path, error)) std::printf("note: could not write %s: %s\n", path.c_str(), error.c_str());
}

TEST_F(PlayHudTest, LevelHudIsDrawnOverThePlayfield) {
    PlayUI& ui = openHud(false);
    quenvale::Preference::Instance().DataGame.Coin = 12840;
    ui.SetLevel(9);
    ui.SetMaxBall(10);
    ui.UpdateProgress(5);
    // The values were changed after opening, so frames must run before the screenshot for the HUD
    // to show them.
    stepSeconds(0.5);
    const engine::Image shot = screenshot();
    savePngForReview(shot, "/tmp/quenvale-play-hud-level.png");
    EXPECT_GT(drawnPixels(shot), 0);
}

TEST_F(PlayHudTest, SurvivalHudIsDrawnOverThePlayfield) {
    PlayUI& ui = openHud(true);
    quenvale::Preference::Instance().DataGame.HighScore = 4210;
    ui.SetLevel(0);
    ui.AddScore(1375);
    stepSeconds(0.5);
    const engine::Image shot = screenshot();
    savePngForReview(shot, "/tmp/quenvale-play-hud-survival.png");
    EXPECT_GT(drawnPixels(shot), 0);
}

TEST_F(PlayHudTest, PressesOnTheHudReachThePlayfield) {
    PlayUI& ui = openHud(true);
    ui.Open();  // survival parts shown too, so every part of the HUD is checked
    for (engine::Graphic* graphic : ui.gameObject().getComponentsInChildren<engine::Graphic>(true)) {
        SCOPED_TRACE(graphic->gameObject().name());
        EXPECT_FALSE(graphic->raycastTarget);
    }
    for (const auto* rect : ui.gameObject().getComponentsInChildren<engine::RectTransform>()) {
        const auto corners = rect->worldCorners();
        // Corners 0 and 2 lie on a diagonal, so their average is the centre: (0, 0) and (200, 100)
        // give (100, 50).
        const Vec2 middle = (corners[0] + corners[2]) * 0.5f;
        // Asks the event system itself, which also catches a hit on something that is not one of
        // the HUD's graphics. The menu could answer here too, which is why openHud deactivates it
        // first.
        EXPECT_FALSE(engine::EventSystem::current().raycast(middle).isValid()) << rect->gameObject().name();
    }
}

}  // namespace
