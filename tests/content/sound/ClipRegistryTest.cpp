/*
 * Tests how sounds registered by path become clips. A registered render function runs when its
 * clip is first needed, and call counters captured by the render functions show whether work was
 * repeated, put off or replaced by a cached copy. Effects are rendered on load, while loops wait
 * until samples are read. The log sink and the asset cache are process-wide, so the tests that set
 * them also put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/kit/synth/Oscillators.h"
#include "content/kit/synth/Samples.h"
#include "content/sound/ClipRegistry.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"

namespace {

using namespace content::sound;
using namespace content::kit::synth;
using Clips = engine::Resources<engine::AudioClip>;

TEST(SoundClips, ARegisteredClipRendersOnceOnFirstLoad) {
    int renders = 0;
    // Two channels of different length: 0.5 s on the left and 0.25 s on the right. The clip takes
    // the longer length, and the right channel is filled with zeros from 0.25 s on.
    registerClip("Audios/Test/kit_beep", [&renders] {
        ++renders;
        return Sound(tone(Wave::Sine, 440.0, 0.5).gain(0.5), tone(Wave::Square, 220.0, 0.25).gain(0.5));
    });
    EXPECT_EQ(renders, 0);
    const auto clip = Clips::load("Audios/Test/kit_beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "kit_beep");
    EXPECT_EQ(clip->frames(), framesIn(0.5));
    const Signal left = tone(Wave::Sine, 440.0, 0.5).gain(0.5);
    // Stepping by 997 samples the clip sparsely to keep the test quick: at 44100 frames a second,
    // 22050 frames give 23 checks, and the last 11 also cover the padding.
    for (std::size_t i = 0; i < clip->frames(); i += 997) {
        EXPECT_EQ(clip->sample(i, 0), left[i]) << i;
        if (i >= framesIn(0.25)) {
            EXPECT_EQ(clip->sample(i, 1), 0.0f) << i;  // the short channel is padded
        }
    }
    // The second load returns the same clip object, not an equal copy, so the render count stays
    // at 1.
    EXPECT_EQ(Clips::load("Audios/Test/kit_beep"), clip);
    EXPECT_EQ(renders, 1);

    // A mono render plays centred.
    registerClip("Audios/Test/kit_mono", [] { return tone(Wave::Triangle, 330.0, 0.1); });
    const auto mono = Clips::load("Audios/Test/kit_mono");
    ASSERT_NE(mono, nullptr);
    for (std::size_t i = 0; i < mono->frames(); ++i) ASSERT_EQ(mono->sample(i, 0), mono->sample(i, 1)) << i;
}

TEST(SoundClips, ARenderThatFailsIsLoggedOnceAndLoadsAsNull) {
    std::vector<std::string> errors;
    // The sink is a plain function with a user pointer, so the lambda captures nothing and reaches
    // the vector through `user`.
    engine::Log::setSink(
        [](engine::LogLevel level, std::string_view line, void* user) {
            if (level == engine::LogLevel::Error) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
        },
        &errors);
    registerClip("Audios/Test/kit_broken", []() -> Sound { throw std::invalid_argument("'Q4' is not a note name"); });
    EXPECT_EQ(Clips::load("Audios/Test/kit_broken"), nullptr);
    // Loading again still gives null but must add no second log line, which the count of one error
    // below confirms.
    EXPECT_EQ(Clips::load("Audios/Test/kit_broken"), nullptr);
    // The sink is removed before the assertions because a failed ASSERT returns at once, and the
    // sink would then keep a pointer to a destroyed vector.
    engine::Log::setSink(nullptr, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Audios/Test/kit_broken"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Q4"), std::string::npos) << errors[0];
}

TEST(SoundClips, ExampleEffectsAreCleanRepeatableOneShots) {
    struct Case {
        const char* name;
        std::function<Sound()> render;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"button click", samples::buttonClick, 0.03, 0.2},
        {"coin pickup", samples::coinPickup, 0.3, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sound sound = c.render();
        EXPECT_GE(sound.seconds(), c.minSeconds);
        EXPECT_LE(sound.seconds(), c.maxSeconds);
        EXPECT_GT(sound.peak(), 0.5f);
        EXPECT_LE(sound.peak(), 1.0f);
        // Starts and ends at rest, so neither end clicks.
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_LT(std::fabs(sound.channel(ch)[0]), 0.05f);
            EXPECT_LT(std::fabs(sound.channel(ch)[sound.size() - 1]), 0.01f);
        }
        const auto clip = toClip(c.name, sound);
        const auto again = toClip(c.name, c.render());
        // The sizes must match first, since memcmp reads the first clip's byte count from both
        // buffers.
        ASSERT_EQ(clip->interleaved().size(), again->interleaved().size());
        EXPECT_EQ(std::memcmp(clip->interleaved().data(), again->interleaved().data(), clip->interleaved().size_bytes()), 0);
    }
}

/// A two-bar loop of plucked sines; `notes` counts the notes synthesized.
Sequence countedSong(std::shared_ptr<int> notes) {
    Sequence song(120.0, 2);
    // The lambda holds the counter by shared pointer, so it stays valid however long the
    // registered loop keeps the song. Four hits in the pattern played twice make 8 notes.
    song.track("beeps", [notes](const NoteOn& n) {
            ++*notes;
            return tone(Wave::Sine, n.frequency, n.seconds).gain(n.velocity);
        })
        .hits("x...x...x...x...", "A4", {.times = 2});
    return song;
}

TEST(SoundClips, AMusicLoopKnowsItsLengthAtOnceAndSynthesizesOnlyWhenItsSamplesAreRead) {
    auto notes = std::make_shared<int>(0);
    registerLoop("Audios/Test/kit_loop", [notes] { return countedSong(notes); }, 0.6);
    const auto loop = Clips::load("Audios/Test/kit_loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->name(), "kit_loop");
    EXPECT_DOUBLE_EQ(loop->length(), 4.0);  // two bars of 4/4 at 120 bpm
    EXPECT_FALSE(loop->rendered());
    EXPECT_EQ(*notes, 0);

    // The reference render gets a counter of its own, so `notes` counts the loop's synthesis
    // alone. It uses the same 0.6 as the registration, or the samples would not match.
    const Sound expected = countedSong(std::make_shared<int>(0)).render(0.6);
    ASSERT_EQ(loop->frames(), expected.size());
    // A loop keeps 16-bit samples: each within half a step of the float it was rendered as.
    EXPECT_TRUE(loop->sixteenBit());
    for (std::size_t i = 0; i < loop->frames(); i += 1009)
        ASSERT_NEAR(loop->sample(i, 0), expected.left()[i], 0.5f / engine::AudioClip::kPcm16Scale) << i;
    // Many samples were read above, yet the count is one song's worth: the loop was synthesized
    // once and kept.
    EXPECT_EQ(*notes, 8);
}

TEST(SoundClips, ALaterRunReadsClipsFromTheDiskCache) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "clip_cache";
    // Files left by an earlier test run would be found in the cache, and the first run here would
    // then render nothing and miss the expected counts.
    std::filesystem::remove_all(folder);
    engine::AssetCache::configure(folder, "test-content");
    auto notes = std::make_shared<int>(0);
    int effects = 0;
    // Each "run" registers the sounds afresh, as a new process does.
    auto nextRun = [&] {
        registerLoop("Audios/Test/kit_cached_loop", [notes] { return countedSong(notes); }, 0.6);
        registerClip("Audios/Test/kit_cached_beep", [&effects] {
            ++effects;
            return Sound(tone(Wave::Sine, 660.0, 0.2));
        });
        return std::pair{Clips::load("Audios/Test/kit_cached_loop"), Clips::load("Audios/Test/kit_cached_beep")};
    };
    const auto [loop, beep] = nextRun();
    const auto [loopAgain, beepAgain] = nextRun();
    ASSERT_EQ(loopAgain->pcm16().size(), loop->pcm16().size());
    EXPECT_EQ(std::memcmp(loopAgain->pcm16().data(), loop->pcm16().data(), loop->pcm16().size_bytes()), 0);
    ASSERT_EQ(beepAgain->interleaved().size(), beep->interleaved().size());
    EXPECT_EQ(std::memcmp(beepAgain->interleaved().data(), beep->interleaved().data(), beep->interleaved().size_bytes()), 0);
    // Both counters span the two runs. Had the second run synthesized again, they would read 16
    // and 2 instead of 8 and 1.
    EXPECT_EQ(*notes, 8);
    EXPECT_EQ(effects, 1);
    // The cache settings outlive this test, so they are replaced before the folder is deleted;
    // later tests would otherwise still be using it.
    engine::AssetCache::configure({}, {});
    std::filesystem::remove_all(folder);
}

}  // namespace
