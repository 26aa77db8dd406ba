/*
 * Feeds synthetic stereo waves through the limiter and checks the result: the ceiling holds, the
 * gain moves gradually, quiet sound is only scaled and delayed, and the gain recovers after a
 * burst. process() rewrites its buffer in place, so the test that compares input with output keeps
 * a copy. The expected values follow from the settings given to the constructor, and the gain is
 * read back through currentGain().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/MasterLimiter.h"

namespace {

using engine::MasterLimiter;

constexpr int kRate = 44100;
constexpr float kCeiling = 0.891f;

/// `seconds` of interleaved stereo, each frame's two samples from `wave(frame)`.
std::vector<float> stereo(double seconds, const std::function<float(std::size_t)>& wave) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = wave(i);
    return out;
}

float sine(std::size_t frame, double hz, float amplitude) {
    return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(frame) / kRate));
}

// A NaN does not show in the result: the comparison inside std::max is false for it, so the
// earlier peak stays. Samples that may hold one need their own finite check.
float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(MasterLimiterTest, NoSignalLeavesTheCeilingAndTheGainMovesSmoothly) {
    struct Case {
        std::string name;
        std::vector<float> input;
    };
    const std::vector<Case> cases = {
        {"a sine four times too loud", stereo(0.5, [](std::size_t i) { return sine(i, 220.0, 4.0f); })},
        {"a lone full-scale click in silence", stereo(0.2, [](std::size_t i) { return i == 3000 ? 1.0f : 0.0f; })},
        {"a square wave jumping from quiet to loud",
         stereo(0.5, [](std::size_t i) { return (i / 50 % 2 ? -1.0f : 1.0f) * (i < 8000 ? 0.2f : 3.0f); })},
        {"many voices summed past full scale", stereo(0.5, [](std::size_t i) {
             return sine(i, 110.0, 0.9f) + sine(i, 330.0, 0.9f) + sine(i, 1234.0, 0.9f) + sine(i, 70.0, 0.9f);
         })},
        {"a non-number among loud samples",
         stereo(0.1, [](std::size_t i) { return i == 100 ? std::nanf("") : sine(i, 440.0, 2.0f); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MasterLimiter limiter({.ceiling = kCeiling, .lookaheadFrames = 220});
        std::vector<float> out = c.input;
        float largestGainStep = 0.0f;
        float gain = limiter.currentGain();
        // Blocks of the size the device asks for, with a ragged last one.
        for (std::size_t at = 0; at < out.size() / 2; at += 1024) {
            const std::size_t frames = std::min<std::size_t>(1024, out.size() / 2 - at);
            for (std::size_t f = 0; f < frames; ++f) {
                // One frame per call, so that the gain can be read after each frame; a longer call
                // would show only the gain it ends with.
                limiter.process(out.data() + 2 * (at + f), 1);
                largestGainStep = std::max(largestGainStep, std::fabs(limiter.currentGain() - gain));
                gain = limiter.currentGain();
            }
        }
        for (float s : out) ASSERT_TRUE(std::isfinite(s));
        EXPECT_LE(peakOf(out), kCeiling);
        // The gain is an average over the look-ahead, so one frame moves it at most 1/220:
        // limiting never cuts a waveform into steps.
        EXPECT_LE(largestGainStep, 1.0f / 220.0f + 1e-5f);
    }
}

TEST(MasterLimiterTest, AQuietSignalOnlyTakesTheInputGainAndTheDelay) {
    const int lookahead = 64;
    MasterLimiter limiter({.inputGain = 0.5f, .ceiling = kCeiling, .lookaheadFrames = lookahead});
    // The 1.5 amplitude is over the ceiling, but halved by the input gain it peaks at 0.75, under
    // 0.891. The gain stays at 1 only if the input gain is applied before the level is judged.
    const std::vector<float> input = stereo(0.1, [](std::size_t i) { return sine(i, 440.0, 1.5f); });
    std::vector<float> out = input;
    limiter.process(out.data(), out.size() / 2);
    const std::size_t delay = lookahead - 1;
    // With a look-ahead of 64 the output runs 63 frames late, so the last 63 input frames have no
    // output to compare and the loop stops short of them.
    for (std::size_t f = 0; f + delay < out.size() / 2; ++f)
        ASSERT_FLOAT_EQ(out[2 * (f + delay)], 0.5f * input[2 * f]) << "frame " << f;
    EXPECT_FLOAT_EQ(limiter.currentGain(), 1.0f);
}

TEST(MasterLimiterTest, AfterALoudBurstTheGainComesBackToFull) {
    MasterLimiter limiter({.ceiling = kCeiling, .lookaheadFrames = 220, .releaseSeconds = 0.1f});
    std::vector<float> burst = stereo(0.2, [](std::size_t i) { return sine(i, 300.0, 3.0f); });
    limiter.process(burst.data(), burst.size() / 2);
    // Peaks of 3.0 need a gain of 0.891 / 3, about 0.297; the bound leaves some room for release
    // between peaks.
    EXPECT_LT(limiter.currentGain(), 0.35f);
    std::vector<float> quiet = stereo(1.0, [](std::size_t i) { return sine(i, 300.0, 0.3f); });
    // One second is ten release times, at a level that needs no limiting.
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_GT(limiter.currentGain(), 0.99f);
}

}  // namespace
