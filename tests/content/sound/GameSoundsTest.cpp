/*
 * Loads the game's real sounds by their catalogue paths and measures the rendered samples. The
 * suite registers the sounds once, then each test loads clips and passes them to small helpers for
 * peak, onset and single channels. Music and effects are held to different limits for loudness and
 * length, and the two music loops are also checked at the seam and against each other.
 */
#include "content/sound/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/app/DATA_RESOURCES.h"
#include "tests/content/kit/synth/SoundMeasures.h"

namespace {

using Audio = quenvale::DATA_RESOURCES::AUDIO;
using Clips = engine::Resources<engine::AudioClip>;

struct Expected {
    std::string path;
    // Defaults to false, so a catalogue entry that gives only a path is treated as an effect.
    bool music = false;
};

const std::vector<Expected>& catalogue() {
    // Built on the first call, not at program start, so it does not depend on when the Audio
    // constants are initialized.
    static const std::vector<Expected> all = {
        {Audio::BACKGROUND, true}, {Audio::BACKGROUND2, true}, {Audio::EFFECT_CLICK}, {Audio::BALL_BREAK1},
        {Audio::BALL_BREAK2},      {Audio::BOSS},              {Audio::GUN_FIRE},     {Audio::REWARD},
        {Audio::BOSS_DIE},         {Audio::BOMB},              {Audio::ROCKET},       {Audio::COIN_FLY},
        {Audio::SUCCESS},          {Audio::LEVEL_UP},          {Audio::COIN_COLLECT}, {Audio::APPEAR},
    };
    return all;
}

class GameSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::sound::registerGameSounds(); }

    static engine::AudioClipPtr load(const std::string& path) { return Clips::load(path); }
};

// Takes the larger absolute value of both channels; a clip without frames gives 0.
float peakOf(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (std::size_t f = 0; f < clip.frames(); ++f)
        peak = std::max({peak, std::fabs(clip.sample(f, 0)), std::fabs(clip.sample(f, 1))});
    return peak;
}

/// Seconds until the clip first reaches `level`.
double onsetOf(const engine::AudioClip& clip, float level) {
    // Either channel may reach the level first. At 44100 frames a second, a first hit at frame 441
    // gives 0.01 s.
    for (std::size_t f = 0; f < clip.frames(); ++f)
        if (std::fabs(clip.sample(f, 0)) >= level || std::fabs(clip.sample(f, 1)) >= level)
            return static_cast<double>(f) / engine::AudioClip::kSampleRate;
    // A level that is never reached counts as an onset at the very end, so a silent stretch cannot
    // pass for an early start.
    return clip.length();
}

content::kit::synth::Signal channelOf(const engine::AudioClip& clip, int channel) {
    content::kit::synth::Signal out(clip.frames());
    for (std::size_t f = 0; f < clip.frames(); ++f) out[f] = clip.sample(f, channel);
    return out;
}

TEST_F(GameSounds, EveryCataloguePathLoadsANamedClipMixedUnderFullScale) {
    for (const Expected& e : catalogue()) {
        SCOPED_TRACE(e.path);
        const engine::AudioClipPtr clip = load(e.path);
        ASSERT_NE(clip, nullptr);
        // The name is what follows the last slash: "Audios/Test/beep" gives "beep". Without a
        // slash, npos + 1 wraps to 0 and the whole path is expected.
        EXPECT_EQ(clip->name(), e.path.substr(e.path.rfind('/') + 1));
        // This has to stop the test, because `frames() - 1` below would wrap round on an empty
        // clip.
        ASSERT_GT(clip->frames(), 0u);
        // A clip that reached ±1 was clipped by the engine; the music stays under the effects.
        const float peak = peakOf(*clip);
        if (e.music) {
            EXPECT_NEAR(peak, 0.6f, 0.02f);
            EXPECT_GE(clip->length(), 20.0);
            EXPECT_LE(clip->length(), 40.0);
        } else {
            EXPECT_GE(peak, 0.45f);
            EXPECT_LE(peak, 0.901f);
            EXPECT_LE(clip->length(), 3.0);
            // An effect is heard at once and ends in silence, without a click.
            EXPECT_LT(onsetOf(*clip, 0.05f * peak), 0.02);
            const std::size_t last = clip->frames() - 1;
            EXPECT_LT(std::fabs(clip->sample(last, 0)) + std::fabs(clip->sample(last, 1)), 0.01f);
        }
    }
}

TEST_F(GameSounds, TheTwoMusicLoopsAreSeamlessAndDifferent) {
    const engine::AudioClipPtr first = load(Audio::BACKGROUND);
    const engine::AudioClipPtr second = load(Audio::BACKGROUND2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (const engine::AudioClipPtr& loop : {first, second}) {
        SCOPED_TRACE(loop->name());
        for (int ch = 0; ch < 2; ++ch) {
            const content::kit::synth::Signal s = channelOf(*loop, ch);
            // Going round, the end steps into the start no further than the music's own steps do.
            EXPECT_LE(sound_measures::seamJump(s), sound_measures::stepQuantile(s, 0.999)) << "channel " << ch;
            // The music plays on across the seam instead of fading out and in.
            EXPECT_GT(sound_measures::rms(s, 0.0, 0.05), 0.02) << "channel " << ch;
            EXPECT_GT(sound_measures::rms(s, s.seconds() - 0.05, s.seconds()), 0.02) << "channel " << ch;
        }
    }
    // Different tempi give different lengths, and the two do not move together.
    EXPECT_GT(std::fabs(first->length() - second->length()), 0.25);
    double dot = 0.0, a2 = 0.0, b2 = 0.0;
    // The loops differ in length, so only the stretch that both cover is compared.
    const std::size_t common = std::min(first->frames(), second->frames());
    for (std::size_t f = 0; f < common; ++f) {
        const double a = first->sample(f, 0), b = second->sample(f, 0);
        dot += a * b;
        a2 += a * a;
        b2 += b * b;
    }
    // This is the normalized correlation of the left channels. Identical clips give 1, as does a
    // quieter or inverted copy, while unrelated ones come near 0. Dividing by both energies keeps
    // volume out of the result. Silence would give NaN, which fails the comparison.
    EXPECT_LT(std::fabs(dot) / std::sqrt(a2 * b2), 0.2);
}

}  // namespace
