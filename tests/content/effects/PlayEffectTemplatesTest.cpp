/*
 * Checks the effect prefabs of the play scene by instantiating each from its path and following
 * its component to the sprites, texts and templates it uses. The fixture registers fonts, art and
 * templates, and make() turns a path into a live object. The tests then cover three things: the
 * wiring between an effect and its parts, the drawing order around the shared effect constants,
 * and the pixels of the two frame animations. Those animations can also be written out as one
 * picture for viewing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/art/EffectArt.h"
#include "content/art/FlashFrames.h"
#include "content/art/Fonts.h"
#include "content/effects/PlayEffectTemplates.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/effects/BloodEffect.h"
#include "game/effects/DustEffect.h"
#include "game/effects/ExplosiveEffect.h"
#include "game/effects/PowerUpEffect.h"
#include "game/effects/SpriteSheetEff.h"
#include "game/effects/TextBlood.h"
#include "game/effects/TextCoin.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;
namespace fx = content::effects;

class PlayEffectTemplatesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fonts and sprites that the tests look for come from these calls, so all three must
        // be done before the first make().
        content::art::registerFonts();
        content::art::registerEffectArt();
        fx::registerPlayEffectTemplates();
    }

    static GameObject& make(const std::string& path) {
        const engine::Template* found = engine::Templates::find(path);
        // Assert macros need a function that returns void, so a missing template is reported here
        // by an expectation that names the path.
        EXPECT_NE(found, nullptr) << path;
        return found->instantiate();
    }
};

/// Every sprite under the object shows a picture and draws among the effects.
void expectDrawnAsEffects(const GameObject& root) {
    const auto sprites = root.getComponentsInChildren<engine::SpriteRenderer>(true);
    for (const engine::SpriteRenderer* sprite : sprites) {
        EXPECT_NE(sprite->sprite, nullptr) << sprite->gameObject().name();
        // One step either side of the shared order lets the parts of an effect overlap in a fixed
        // order while the whole stays in one narrow band.
        EXPECT_GE(sprite->sortingOrder, fx::kEffectSortingOrder - 1);
        EXPECT_LE(sprite->sortingOrder, fx::kEffectSortingOrder + 1);
    }
}

TEST_F(PlayEffectTemplatesTest, EachEffectCarriesItsComponentWiredToItsParts) {
    GameObject& explo = make(fx::kExploPrefab);
    auto* burst = explo.getComponent<quenvale::ExplosiveEffect>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->Circle1 && burst->Circle2 && burst->Circle3);
    // These fields hold templates rather than live objects, so they are compared by address with
    // the registered ones.
    EXPECT_EQ(burst->Line, engine::Templates::find(fx::kBurstStreakPrefab));
    EXPECT_EQ(burst->BallBlur, engine::Templates::find(fx::kBurstPuffPrefab));
    EXPECT_GT(burst->Circle2->sprite->worldSize().x, 0.0f) << "the ring's width sets the streak distances";
    expectDrawnAsEffects(explo);

    GameObject& dust = make(fx::kDustPrefab);
    ASSERT_NE(dust.getComponent<quenvale::DustEffect>(), nullptr);
    // Only the link to the puff is checked here. The puff's own sprite is checked in the loop at
    // the end of this test.
    EXPECT_EQ(dust.getComponent<quenvale::DustEffect>()->BallBlur, engine::Templates::find(fx::kDustPuffPrefab));

    GameObject& blood = make(fx::kBloodPrefab);
    ASSERT_NE(blood.getComponent<quenvale::BloodEffect>(), nullptr);
    EXPECT_TRUE(blood.getComponent<quenvale::BloodEffect>()->SpriteView);
    expectDrawnAsEffects(blood);

    GameObject& power = make(fx::kPowerUpPrefab);
    auto* flash = power.getComponent<quenvale::PowerUpEffect>();
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(flash->SpriteView);
    EXPECT_EQ(flash->SpriteView->color.a, 0.0f) << "hidden until it fades in";
    expectDrawnAsEffects(power);

    // The streak and the puffs are prefabs of their own that the effects refer to, so the checks
    // on the effect roots do not reach them.
    for (const char* part : {fx::kBurstStreakPrefab, fx::kBurstPuffPrefab, fx::kDustPuffPrefab})
        expectDrawnAsEffects(make(part));
}

TEST_F(PlayEffectTemplatesTest, TextsAreBoldOutlinedAndDrawnAboveTheEffects) {
    GameObject& damage = make(fx::kTextBloodPrefab);
    GameObject& coin = make(quenvale::DATA_RESOURCES::PREFAB::TEXT_COIN);
    const engine::WorldText* damageText = damage.getComponent<quenvale::TextBlood>()->WorldText.get();
    const engine::WorldText* coinText = coin.getComponent<quenvale::TextCoin>()->WorldText.get();
    for (const engine::WorldText* text : {damageText, coinText}) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->sortingOrder, fx::kEffectTextSortingOrder);
        EXPECT_EQ(text->font, content::art::font(content::art::kFontBold));
        // The search includes the object it starts from, which is why the main text is counted
        // with its copies and has to be skipped in the loop below.
        const auto copies = text->gameObject().getComponentsInChildren<engine::WorldText>(true);
        EXPECT_EQ(copies.size(), 9u) << "the text and its eight outline copies";
        for (const engine::WorldText* copy : copies) {
            if (copy != text) {
                // The order must be strictly lower, as a copy on the same level could be drawn
                // over the letters it outlines.
                EXPECT_LT(copy->sortingOrder, text->sortingOrder);
            }
        }
    }
}

/// The frame's most opaque pixel, 0..255.
int strongestAlphaOf(const engine::Sprite& frame) {
    const engine::Image& pixels = frame.texture->image();
    // Stays 0 when the picture is fully transparent or has no pixels.
    int strongest = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) strongest = std::max<int>(strongest, pixels.at(x, y).a);
    return strongest;
}

/// With QUENVALE_FLASH_SHEET set, both frame animations side by side over a mid-tone sky.
void writeFlashSheetIfAsked(const std::vector<std::vector<std::shared_ptr<const engine::Sprite>>>& animations) {
    const char* path = std::getenv("QUENVALE_FLASH_SHEET");
    if (!path) return;
    constexpr int kCell = 384;
    // The sheet has ten cells to a row and one row per animation, so two animations give 3840 by
    // 768 pixels.
    engine::Image sheet(kCell * 10, kCell * static_cast<int>(animations.size()),
                        engine::Image::toPixel(engine::Color::rgb8(120, 170, 220)));
    for (std::size_t row = 0; row < animations.size(); ++row)
        for (std::size_t column = 0; column < animations[row].size(); ++column) {
            const engine::Image& image = animations[row][column]->texture->image();
            // Centres the frame in its cell: a picture 256 pixels wide starts (384 - 256) / 2 = 64
            // pixels in.
            const int ox = static_cast<int>(column) * kCell + (kCell - image.width()) / 2;
            const int oy = static_cast<int>(row) * kCell + (kCell - image.height()) / 2;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const engine::Color c = engine::Image::toColor(image.get(x, y));
                    // The pixel's alpha is passed as the blend amount and the colour itself is
                    // made opaque, so that transparency is applied once and not twice.
                    sheet.blend(ox + x, oy + y, c.withAlpha(1.0f), c.a);
                }
        }
    std::string error;
    EXPECT_TRUE(engine::writePng(sheet, path, error)) << error;
}

TEST_F(PlayEffectTemplatesTest, FlashesPlayDistinctFramesThatBurnOut) {
    struct Case {
        const char* path;
        std::size_t frames;
    };
    std::vector<std::vector<std::shared_ptr<const engine::Sprite>>> animations;
    // Pairs each prefab with the frame count its art declares, so the two cannot drift apart
    // unnoticed.
    for (const Case c : {Case{fx::kRocketEffectPrefab, content::art::kRocketFlashFrameCount},
                         Case{fx::kBombEffectPrefab, content::art::kBombFlashFrameCount}}) {
        SCOPED_TRACE(c.path);
        GameObject& made = make(c.path);
        auto* player = made.getComponent<quenvale::SpriteSheetEff>();
        ASSERT_NE(player, nullptr);
        // Must stop the test on a mismatch, since the first, last and middle frames are read by
        // position below.
        ASSERT_EQ(player->Sprites.size(), c.frames);
        ASSERT_TRUE(player->SpriteView);
        EXPECT_EQ(player->SpriteView->sprite, player->Sprites.front()) << "the first frame shows from the start";
        EXPECT_EQ(player->SpriteView->sortingOrder, fx::kEffectSortingOrder);
        std::set<const engine::Texture*> pictures;
        for (const auto& frame : player->Sprites) {
            ASSERT_NE(frame, nullptr);
            // Collects texture addresses, so a texture used by two frames would leave the set
            // smaller than the frame count.
            pictures.insert(frame->texture.get());
        }
        EXPECT_EQ(pictures.size(), c.frames);
        // Looks a third of the way in, rounded down: with 10 frames this would be index 3.
        EXPECT_EQ(strongestAlphaOf(*player->Sprites[c.frames / 3]), 255) << "the fireball is solid";
        // The last frame must have faded below half opacity without vanishing, so its strongest
        // alpha lies between 1 and 127.
        const int last = strongestAlphaOf(*player->Sprites.back());
        EXPECT_GT(last, 0) << "the last frame still shows a wisp";
        EXPECT_LT(last, 128) << "the blast has thinned to smoke";
        // The order of the cases sets the order of the rows: the rocket on top, the bomb below.
        animations.push_back(player->Sprites);
    }
    // Comes after the loop because the sheet needs both animations. A failed assert above ends the
    // test before anything is written.
    writeFlashSheetIfAsked(animations);
}

}  // namespace
