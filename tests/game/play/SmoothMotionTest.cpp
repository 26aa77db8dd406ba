#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "game/field/Ball.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using engine::Vec2;

/// A running level watched frame by frame: where each bullet, ball and the cannon was drawn.
class SmoothMotionTest : public testing_support::PlayHarness {
protected:
    struct Track {
        std::string kind;
        std::vector<Vec2> drawn;  // one entry per watched frame it was seen in
    };

    /// Watches `frames` frames while the finger sweeps right; only what every frame drew is kept.
    std::map<const engine::GameObject*, Track> watch(int frames, Vec2& finger) {
        std::map<const engine::GameObject*, Track> tracks;
        // An overlay runs while the frame is drawn, so it reads the poses the sprites were drawn at.
        auto& renderer = world->service<engine::RenderSystem>();
        const int overlay = renderer.addOverlay(0, [&](engine::RenderContext&) {
            for (const auto* bullet : world->findObjectsOfType<quenvale::Bullet>()) note(tracks, *bullet, "bullet");
            for (const auto* ball : world->findObjectsOfType<quenvale::Ball>()) note(tracks, *ball, "ball");
            note(tracks, canon(), "cannon");
        });
        for (int i = 0; i < frames; ++i) {
            finger.x += 2.0f;
            move(finger);
            step();
        }
        renderer.removeOverlay(overlay);
        std::erase_if(tracks, [frames](const auto& entry) { return static_cast<int>(entry.second.drawn.size()) != frames; });
        return tracks;
    }

    static void note(std::map<const engine::GameObject*, Track>& tracks, const engine::Component& c, const char* kind) {
        Track& track = tracks[&c.gameObject()];
        track.kind = kind;
        track.drawn.push_back(c.transform().position());
    }
};

TEST_F(SmoothMotionTest, EveryBulletBallAndTheCannonMoveInEachOfSixFrames) {
    Vec2 finger = screenPointAt({-2.0f, 0.0f});
    press(finger);
    step();
    ASSERT_EQ(play().GameStatus, quenvale::Game_Status::PLAYING);
    canon().TimeImmortal = 1000.0f;  // a ball landing on the cannon must not end the run
    stepSeconds(3.0);

    // Bullets seen in the first frames are past their first step, which is drawn where it ends.
    const int lead = 3, window = 6;
    const auto tracks = watch(lead + window, finger);
    std::map<std::string, int> kinds;
    const float bulletRise = canon().BulletVelocity.y / 60.0f;
    for (const auto& [object, track] : tracks) {
        ++kinds[track.kind];
        for (int i = lead; i < lead + window; ++i) {
            const Vec2 from = track.drawn[static_cast<std::size_t>(i - 1)];
            const Vec2 to = track.drawn[static_cast<std::size_t>(i)];
            EXPECT_GT((to - from).length(), 1e-3f) << track.kind << " " << object->name() << " frame " << i;
            // A bullet rises the same distance every frame.
            if (track.kind == "bullet") {
                EXPECT_NEAR(to.y - from.y, bulletRise, 1e-3f) << object->name() << " frame " << i;
            }
        }
    }
    EXPECT_GT(kinds["bullet"], 0);
    EXPECT_GT(kinds["ball"], 0);
    EXPECT_EQ(kinds["cannon"], 1);
}

}  // namespace
