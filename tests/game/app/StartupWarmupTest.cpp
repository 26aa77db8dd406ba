// The windowed start-up's threads: the warm-up's workers synthesize the real music loops and
// make every sound and picture while the game's frames run, the autoplayer plays and the main
// thread reads the same clips, as the mixer does once the music starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "content/Content.h"
#include "content/scenes/StageScenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/AssetWarmup.h"
#include "engine/resources/Resources.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/play/AutoPlayer.h"
#include "tests/support/game/GameHarness.h"

namespace quenvale {
namespace {

using Clips = engine::Resources<engine::AudioClip>;
using StartupWarmupTest = testing_support::GameHarness;

TEST_F(StartupWarmupTest, WorkersMakeTheMusicWhileTheFramesPlayAndReadIt) {
    loadScene(content::scenes::kFirstScene);
    AutoPlayer::Install();
    const auto music = Clips::load(DATA_RESOURCES::AUDIO::BACKGROUND);
    const auto music2 = Clips::load(DATA_RESOURCES::AUDIO::BACKGROUND2);
    ASSERT_TRUE(music && music2);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    {
        engine::AssetWarmup warmup(3, content::sampleSceneAssetFolders());
        int frames = 0;
        while (!warmup.finished() && std::chrono::steady_clock::now() < giveUp) {
            step();
            ++frames;
            // The first loop is read as the mixer would, whoever ends up rendering it.
            if (frames == 30) {
                EXPECT_TRUE(std::isfinite(music->sample(music->frames() / 2, 0)));
            }
        }
        ASSERT_TRUE(warmup.finished()) << "the warm-up did not finish within four minutes";
    }
    EXPECT_TRUE(music->rendered());
    EXPECT_TRUE(music2->rendered());
    for (const auto& clip : {music, music2}) {
        float loudest = 0.0f;
        for (std::size_t frame = 0; frame < clip->frames(); frame += 97)
            loudest = std::max(loudest, std::abs(clip->sample(frame, 0)));
        EXPECT_GT(loudest, 0.05f) << clip->name() << " was rendered as silence";
    }
    stepSeconds(5.0);  // and the game plays on with everything made
}

}  // namespace
}  // namespace quenvale
