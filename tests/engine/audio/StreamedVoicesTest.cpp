/*
 * Mixes 16-bit clips through StreamedVoices and compares the buffers with SDL's own mixing or with
 * samples read straight from the clip. A voice is started under a number, which then addresses it
 * for pause, volume, stop and lookup. mixInto() adds to what the buffer holds and moves the
 * playing voices on, so the tests zero a buffer before reusing it and count frames across calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/StreamedVoices.h"

namespace {

using engine::AudioClip;
using engine::StreamedVoices;

// Tolerance for the 16-bit round trip. Rounding costs at most half a step, which leaves the other
// half for scaling and float arithmetic.
constexpr float kSixteenBitStep = 1.0f / 32768.0f;

/// A stereo tone near full scale, different on each side.
std::vector<float> tone(std::size_t frames) {
    std::vector<float> out(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        out[2 * i] = 0.97f * static_cast<float>(std::sin(0.031 * static_cast<double>(i)));
        out[2 * i + 1] = -0.6f * static_cast<float>(std::cos(0.017 * static_cast<double>(i)));
    }
    return out;
}

// The renderer keeps its own copy of the samples, so the clip can outlive the caller's vector. The
// frame count is half the sample count, because left and right alternate.
std::shared_ptr<AudioClip> sixteenBit(const std::vector<float>& samples) {
    return std::make_shared<AudioClip>("tone16", samples.size() / 2,
                                       AudioClip::Pcm16Renderer([samples] { return AudioClip::toPcm16(samples); }));
}

/// What SDL_mixer adds for a float clip on a channel at `volume` (0..1).
void mixAsChannel(std::vector<float>& stream, const std::vector<float>& clip, float volume) {
    // SDL takes a length in bytes and a volume in whole steps of 128: 0.7 becomes 90, and 0.004
    // becomes 1 rather than 0. The voices have to use the same steps, since plain 0.7 instead of
    // 90/128 would miss by up to 0.003, far over the tolerance.
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(stream.data()), reinterpret_cast<const Uint8*>(clip.data()), AUDIO_F32SYS,
                       static_cast<Uint32>(stream.size() * sizeof(float)), static_cast<int>(std::lround(volume * 128)));
}

TEST(StreamedVoices, ASixteenBitClipMixesToTheSamplesOfItsFloatOriginalWithinOneStep) {
    const std::vector<float> original = tone(3000);
    for (const float volume : {1.0f, 0.7f, 0.35f, 0.004f}) {
        StreamedVoices voices;
        voices.start(1, sixteenBit(original), volume, false);
        std::vector<float> streamed(original.size(), 0.0f), channel(original.size(), 0.0f);
        voices.mixInto(streamed.data(), 1000);  // in three buffers, as the device asks
        voices.mixInto(streamed.data() + 2000, 1000);
        voices.mixInto(streamed.data() + 4000, 1000);
        mixAsChannel(channel, original, volume);
        for (std::size_t i = 0; i < original.size(); ++i)
            ASSERT_NEAR(streamed[i], channel[i], kSixteenBitStep) << "volume " << volume << ", sample " << i;
    }
}

TEST(StreamedVoices, ALoopWrapsWithinABufferAndAOneShotEndsWithItsLastFrame) {
    const std::vector<float> original = tone(300);
    const auto clip = sixteenBit(original);
    StreamedVoices voices;
    voices.start(1, clip, 1.0f, true);
    voices.start(2, clip, 1.0f, false);
    std::vector<float> stream(2 * 512, 0.0f);
    voices.mixInto(stream.data(), 512);
    for (std::size_t f = 0; f < 512; ++f) {
        // The loop starts over at frame 300, inside this one call, and reaches clip frame 211 at
        // the buffer's end; the one-shot adds nothing from frame 300 on.
        const float loop = clip->sample(f % 300, 0);
        const float once = f < 300 ? clip->sample(f, 0) : 0.0f;
        ASSERT_NEAR(stream[2 * f], loop + once, 1e-6f) << f;
    }
    // Running out only makes a voice inactive; its entry stays until dropFinished().
    EXPECT_TRUE(voices.active(1));
    EXPECT_FALSE(voices.active(2));
    EXPECT_TRUE(voices.has(2)) << "kept until the main thread drops it";
    voices.dropFinished();
    EXPECT_FALSE(voices.has(2));
}

TEST(StreamedVoices, APausedVoiceAddsNothingAndResumesWhereItStopped) {
    const std::vector<float> original = tone(400);
    const auto clip = sixteenBit(original);
    StreamedVoices voices;
    voices.start(7, clip, 1.0f, false);
    std::vector<float> stream(2 * 100, 0.0f);
    voices.mixInto(stream.data(), 100);
    voices.setPaused(7, true);
    std::vector<float> silent(2 * 100, 0.0f);
    voices.mixInto(silent.data(), 100);
    for (float s : silent) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(voices.active(7)) << "a paused voice stays active";
    voices.setPaused(7, false);
    voices.setVolume(7, 0.5f);
    std::fill(stream.begin(), stream.end(), 0.0f);
    voices.mixInto(stream.data(), 100);
    // Frame 100, not 200: the paused call did not move the voice on. A volume of 0.5 is exactly 64
    // of 128 steps, so the tight tolerance holds.
    EXPECT_NEAR(stream[0], 0.5f * clip->sample(100, 0), 1e-6f);
    voices.stop(7);
    EXPECT_FALSE(voices.active(7));
}

TEST(StreamedVoices, ASuspendedMixerAddsNothingAndEveryVoiceGoesOnWhereItStood) {
    const auto clip = sixteenBit(tone(400));
    StreamedVoices voices;
    voices.start(1, clip, 1.0f, false);
    voices.start(2, clip, 1.0f, false);
    voices.setPaused(2, true);  // by the game
    std::vector<float> stream(2 * 100, 0.0f);
    voices.mixInto(stream.data(), 100);

    voices.setSuspended(true);
    // Voice 3 starts during the suspension and voice 2 loses its own pause in it; neither may
    // sound or move on until the suspension ends.
    voices.start(3, clip, 1.0f, false);
    voices.setPaused(2, false);  // the game's resume waits for the mixer's
    std::vector<float> silent(2 * 100, 0.0f);
    voices.mixInto(silent.data(), 100);
    for (float s : silent) ASSERT_EQ(s, 0.0f);

    voices.setSuspended(false);
    std::fill(stream.begin(), stream.end(), 0.0f);
    voices.mixInto(stream.data(), 1);
    EXPECT_NEAR(stream[0], clip->sample(100, 0) + 2.0f * clip->sample(0, 0), 1e-6f)
        << "the first voice from frame 100, the other two from their start";
}

TEST(AudioClip, SixteenBitSamplesAreRoundedAndClampedAndOnlyTheirOwnFormIsOffered) {
    const std::vector<std::int16_t> pcm = AudioClip::toPcm16(std::vector<float>{0.0f, 1.0f, -1.0f, 2.0f, -3.0f, NAN,
                                                                                 0.5f / 32767.0f, -0.25f});
    // The scale is 32767 both ways, so -1 gives -32767 and -32768 does not occur. Values outside
    // -1..1 are clamped, NaN becomes 0, half a step rounds up to 1, and -0.25 * 32767 = -8191.75
    // rounds to -8192.
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 0, 1, -8192}));
    const auto clip = sixteenBit({0.25f, -0.25f});
    EXPECT_FALSE(clip->rendered());
    EXPECT_NEAR(clip->sample(0, 1), -0.25f, kSixteenBitStep);
    // Asking a clip for the form it was not made with throws instead of converting.
    EXPECT_THROW(clip->interleaved(), std::logic_error);
    const AudioClip floats("f", std::vector<float>{0.1f, 0.2f});
    EXPECT_THROW(floats.pcm16(), std::logic_error);
}

}  // namespace
