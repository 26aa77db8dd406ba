/*
 * Checks that a sprite sheet player shows its frames in order and then removes its own object.
 * makePlayer builds a player with its renderer, and playThrough steps it to the end while noting
 * which sprite was on view and for how long. The player is gone after that, so tests copy what
 * they need from it beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/art/FlashFrames.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/SpriteSheetEff.h"
#include "tests/game/effects/EffectsFixture.h"

namespace effects_tests {
namespace {

class SpriteSheetEffTest : public EffectsTest {
protected:
    /// A player of the first `count` bomb flash frames, showing the first.
    quenvale::SpriteSheetEff& makePlayer(int count) {
        GameObject& o = GameObject::create("Sheet");
        auto& view = o.addComponent<engine::SpriteRenderer>();
        auto& player = o.addComponent<quenvale::SpriteSheetEff>();
        // The count must be at least 1, because front() below needs a sprite in the list; the
        // empty case is built by hand in its own test.
        for (int i = 0; i < count; ++i) player.Sprites.push_back(content::kit::paint::sprite(content::art::bombFlashFramePath(i)));
        view.sprite = player.Sprites.front();
        player.SpriteView = &view;
        return player;
    }

    struct Shown {
        std::shared_ptr<const engine::Sprite> sprite;
        double seconds = 0.0;
    };

    /// The frames the player shows in turn and for how long, until its object is gone.
    std::vector<Shown> playThrough(quenvale::SpriteSheetEff& player) {
        // The handle turns false once the object is destroyed. The renderer is held as a plain
        // pointer, so it may be read only after the handle has been checked.
        engine::Ref<GameObject> handle(&player.gameObject());
        engine::SpriteRenderer* view = player.SpriteView.get();
        std::vector<Shown> shown{{view->sprite, 0.0}};
        // The limit of 600 frames ends the loop if the object never goes, and the expectation
        // below then fails.
        for (int frame = 0; handle && frame < 600; ++frame) {
            step();
            if (!handle) break;
            // A new entry starts when the sprite changes, so the same sprite twice in a row would
            // merge into one longer entry.
            if (view->sprite != shown.back().sprite) shown.push_back({view->sprite, 0.0});
            shown.back().seconds += kFrame;
        }
        EXPECT_FALSE(handle);
        return shown;
    }
};

TEST_F(SpriteSheetEffTest, OneFrameIsShownThenTheObjectGoes) {
    auto& player = makePlayer(1);
    const auto first = player.Sprites.front();
    const std::vector<Shown> shown = playThrough(player);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].sprite, first);
    EXPECT_LE(shown[0].seconds, 0.1);
}

TEST_F(SpriteSheetEffTest, TenFramesPlayInOrderEachForAtLeastAFrameTime) {
    auto& player = makePlayer(10);
    const auto frames = player.Sprites;
    const std::vector<Shown> shown = playThrough(player);
    ASSERT_EQ(shown.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(shown[i].sprite, frames[i]) << i;
        // The first one also shows in the frame the player was made.
        if (i > 0) {
            // The small tolerance absorbs the rounding from adding up frame times.
            EXPECT_GE(shown[i].seconds, 0.05 - 1e-6) << i;
        }
    }
}

TEST_F(SpriteSheetEffTest, AnEmptyListRemovesItsObjectWithoutShowingAnything) {
    GameObject& o = GameObject::create("Sheet");
    auto& view = o.addComponent<engine::SpriteRenderer>();
    o.addComponent<quenvale::SpriteSheetEff>().SpriteView = &view;
    engine::Ref<GameObject> handle(&o);
    // The object must outlive the first 0.03 seconds and be gone after 0.1 more, so an empty list
    // still ends by removal.
    stepSeconds(0.03);
    ASSERT_TRUE(handle);
    EXPECT_EQ(view.sprite, nullptr);
    stepSeconds(0.1);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace effects_tests
