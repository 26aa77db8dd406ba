/*
 * Measures on rendered pictures whether the HUD's texts and the start prompt stand out from each
 * background, and checks the prompt's pulse and the fading of HUD parts over a ball. For
 * legibility the fixture takes two pictures that differ only in the alpha of the texts. The reader
 * finds each text's strokes from the difference and rates the pixels around them against the
 * text's colour. The backgrounds are walked through by the size of the prefab list, so an added
 * one is covered too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorContrast.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/HudClearView.h"
#include "game/ui/PlayUI.h"
#include "game/ui/MenuUI.h"
#include "tests/game/field/FieldFixture.h"

namespace {

using engine::Image;
using engine::Rgba8;
using engine::Vec2;

/// How a text stands out from what lies directly around its strokes.
struct TextContrast {
    // Reported apart from the ratio, so that a text which never got drawn can be told from one
    // with poor contrast.
    int strokePixels = 0;
    /// The contrast with its ink that nine in ten pixels of the ring round the strokes reach.
    float ratio = 0.0f;
};

/// Reads every shown text under `root` off two pictures: `shown` with the texts and `bare`
/// without them. A text's strokes are the pixels it changed that carry its ink; the ring is the
/// band two pixels outside them (just past the blended edge): its outline, plate or scenery.
class TextReader {
public:
    TextReader(const Image& shown, const Image& bare) : shown_(shown), bare_(bare) {}

    TextContrast read(const engine::Text& text) const {
        const auto corners = engine::RectTransform::of(text.gameObject()).worldCorners();
        const int w = shown_.width(), h = shown_.height();
        // The box starts inside out so that the first corner sets all four sides. Taking the
        // extremes over every corner also covers a rotated text.
        int x0 = w, x1 = 0, y0 = h, y1 = 0;
        for (const Vec2 c : corners) {
            x0 = std::min(x0, static_cast<int>(c.x) - kReach), x1 = std::max(x1, static_cast<int>(c.x) + kReach);
            // World corners count y upwards while picture rows count downwards: in a picture 1280
            // high, y 1279 is row 0.
            const int y = h - 1 - static_cast<int>(c.y);
            y0 = std::min(y0, y - kReach), y1 = std::max(y1, y + kReach);
        }
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w - 1), y1 = std::min(y1, h - 1);
        const engine::Color ink = text.color;
        const Rgba8 inkPixel = Image::toPixel(ink);
        // A stroke pixel must pass two tests. It must differ from the bare picture by more than 30
        // summed over the channels, which rules out scenery that happens to have the ink's colour.
        // It must also lie within 20 of the ink in each channel, which rules out outlines and
        // blended edges.
        const auto stroke = [&](int x, int y) {
            // The ring search below probes up to two pixels beyond the box, so this check also
            // keeps the reads inside the picture.
            if (x < x0 || x > x1 || y < y0 || y > y1) return false;
            const Rgba8 p = shown_.at(x, y), b = bare_.at(x, y);
            const bool changed = std::abs(p.r - b.r) + std::abs(p.g - b.g) + std::abs(p.b - b.b) > 30;
            return changed && std::abs(p.r - inkPixel.r) < 20 && std::abs(p.g - inkPixel.g) < 20 &&
                   std::abs(p.b - inkPixel.b) < 20;
        };
        TextContrast out;
        std::vector<float> ring;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (stroke(x, y)) {
                    ++out.strokePixels;
                    continue;
                }
                bool near = false, touching = false;
                // Looks at the 5 by 5 square around the pixel. A stroke one step away marks it as
                // touching, so only pixels exactly two steps from the nearest stroke join the
                // ring.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        if (!stroke(x + dx, y + dy)) continue;
                        near = true;
                        touching = touching || (std::abs(dx) <= 1 && std::abs(dy) <= 1);
                    }
                if (near && !touching) ring.push_back(engine::contrastRatio(ink, Image::toColor(shown_.at(x, y))));
            }
        // Without a ring the ratio stays 0, which fails the caller's limit instead of passing
        // unnoticed.
        if (ring.empty()) return out;
        std::sort(ring.begin(), ring.end());
        // Skips the lowest tenth so that a few stray pixels do not decide: of 200 values it takes
        // index 20. With fewer than ten values the index is 0, the lowest.
        out.ratio = ring[ring.size() / 10];
        return out;
    }

private:
    static constexpr int kReach = 8;  // texts may overflow their rects a little
    // Held by reference, so both pictures must outlive the reader. They must also have the same
    // size, as only the first one's bounds are used.
    const Image& shown_;
    const Image& bare_;
};

class HudLegibilityTest : public field_tests::FieldTest {
protected:
    quenvale::PlayUI& hud() { return *play().PlayUI; }

    void openHud(bool survival) {
        play().SurvivalMode = survival;
        hud().SetLevel(0);
        play().MenuUI->Close();  // as when a run starts: the menu leaves, the HUD comes in
        hud().Open();
        stepSeconds(0.5);
    }

    std::vector<engine::Text*> shownTexts(engine::GameObject& root) {
        std::vector<engine::Text*> texts;
        // Empty texts are left out because they have no strokes to find and would fail the pixel
        // count.
        for (auto* text : root.getComponentsInChildren<engine::Text>(false))
            if (text->gameObject().activeInHierarchy() && !text->text.empty()) texts.push_back(text);
        return texts;
    }

    /// Checks every shown text under `root`, on a picture of the current frame.
    void expectReadable(engine::GameObject& root, const std::string& where) {
        const std::vector<engine::Text*> texts = shownTexts(root);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(texts.empty());
        const Image shown = screenshot();
        std::vector<float> alphas;
        // Only the alpha is cleared. The objects stay active, so nothing else in the layout has a
        // reason to move between the pictures.
        for (auto* text : texts) alphas.push_back(text->color.a), text->color.a = 0.0f;
        const Image bare = screenshot();
        // Restored before the reader runs, because it takes the ink from the text's current
        // colour.
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->color.a = alphas[i];
        // Optional output; the checks run either way. Nothing here creates the folder, so it must
        // already exist.
        if (const char* dir = std::getenv("QUENVALE_HUD_SHOTS")) {
            std::string error;
            EXPECT_TRUE(engine::writePng(shown, std::string(dir) + "/" + where + ".png", error)) << error;
        }
        const TextReader reader(shown, bare);
        for (auto* text : texts) {
            const TextContrast c = reader.read(*text);
            SCOPED_TRACE(where + ": \"" + text->text + "\"");
            EXPECT_GT(c.strokePixels, 20);
            EXPECT_GE(c.ratio, 4.5f);
        }
    }
};

TEST_F(HudLegibilityTest, EveryHudTextStandsOutFromWhatIsBehindItOnEveryScenery) {
    for (bool survival : {false, true}) {
        openHud(survival);
        for (int id = 0; id < static_cast<int>(play().BackgroundPrefabs.size()); ++id) {
            play().SetBackground(id);
            if (!survival) hud().Progress->setValue(50.0f);  // the percentage straddles fill and groove
            hud().SetPercent(50);
            step();
            expectReadable(hud().gameObject(), std::string(survival ? "survival_" : "level_") + std::to_string(id));
        }
    }
}

TEST_F(HudLegibilityTest, TheStartPromptReadsOnEveryScenery) {
    play().GameStatus = quenvale::Game_Status::START;
    auto& start = *play().MenuUI;
    start.Open();
    stepSeconds(0.5);
    EXPECT_EQ(start.TextSwipeToPlay->text, "HOLD & DRAG TO PLAY");
    for (int id = 0; id < static_cast<int>(play().BackgroundPrefabs.size()); ++id) {
        play().SetBackground(id);
        step();
        expectReadable(start.TextSwipeToPlay->gameObject(), "start_" + std::to_string(id));
    }
}

TEST_F(HudLegibilityTest, TheStartPromptPulsesGently) {
    play().GameStatus = quenvale::Game_Status::START;
    auto& start = *play().MenuUI;
    start.Open();
    // Both start outside the expected range, so the first frame replaces them.
    float smallest = 10.0f, largest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        const float scale = start.TextSwipeToPlay->transform().localScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    // The prompt rests at its normal size and only grows from there: it may not shrink below about
    // 1, and its peak must lie between 1.04 and 1.1.
    EXPECT_NEAR(smallest, 1.0f, 0.01f);
    EXPECT_GT(largest, 1.04f);
    EXPECT_LT(largest, 1.1f);
}

TEST_F(HudLegibilityTest, APartOfTheHudTurnsSeeThroughWhileABallIsBehindIt) {
    openHud(false);
    auto* clearView = hud().gameObject().getComponent<quenvale::HudClearView>();
    ASSERT_NE(clearView, nullptr);
    engine::CanvasGroup* coins = nullptr;
    for (const auto& part : clearView->Parts)
        if (part && part->gameObject().name() == "CoinCounter") coins = part.get();
    ASSERT_NE(coins, nullptr);
    const auto corners = engine::RectTransform::of(coins->gameObject()).worldCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre of the coin counter; the ball is
    // placed at the world point behind it.
    const Vec2 behindCoins = engine::Camera::main()->screenToWorld((corners[0] + corners[2]) * 0.5f);

    quenvale::Ball& ball = makeBall(0, 3.0f, behindCoins);
    // Kinematic, so that gravity does not carry the ball away during the fade.
    ball.Body->setKinematic(true);
    stepSeconds(0.3);
    EXPECT_NEAR(coins->alpha, clearView->SeeThroughAlpha, 1e-4f);
    for (const auto& part : clearView->Parts) {
        if (!part || part.get() == coins || !part->gameObject().activeInHierarchy()) continue;
        // The ball may reach behind neighbouring parts as well; those may fade too and are left
        // out of the check for full alpha.
        if (quenvale::HudClearView::CoversABall(engine::RectTransform::of(part->gameObject()))) continue;
        EXPECT_FLOAT_EQ(part->alpha, 1.0f) << part->gameObject().name();
    }

    ball.transform().setPosition({0.0f, 0.0f});
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(coins->alpha, 1.0f) << "back once the ball has left";
}

}  // namespace
