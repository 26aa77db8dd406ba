/*
 * Checks the synth's building blocks against values that can be worked out by hand: envelopes,
 * oscillators, noise, note names, filters, mixing and echo. Most tests walk a table of cases, make
 * a signal, and measure it by level, peak or rising zero crossings instead of comparing stored
 * audio. Signals run at 44100 frames a second, and many frequencies are 441 Hz so that a cycle is
 * exactly 100 frames. Processing functions change their signal in place, so anything needed for
 * comparison is measured or copied beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "content/kit/synth/Envelope.h"
#include "content/kit/synth/Filters.h"
#include "content/kit/synth/Mixing.h"
#include "content/kit/synth/Noise.h"
#include "content/kit/synth/Notes.h"
#include "content/kit/synth/Oscillators.h"
#include "content/kit/synth/Processing.h"
#include "tests/content/kit/synth/SoundMeasures.h"

namespace {

using namespace content::kit::synth;
using sound_measures::risingCrossings;
using sound_measures::rms;

TEST(SynthEnvelope, ValuesAtKnownPoints) {
    struct Case {
        const char* what;
        Envelope envelope;
        double seconds;
        double expected;
    };
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.3 s. With a gate of 1 s it peaks at
    // 0.1, settles at 0.3, holds until 1.0 and is silent from 1.3.
    const Adsr shape{0.1, 0.2, 0.5, 0.3};
    // A gate that closes early releases from the level reached. Closing at 0.05 s starts from 0.5,
    // so halfway through the release, at 0.2 s, the level is 0.25. Glides move by equal ratios: a
    // quarter of the way from 100 to 400 is 100 times the fourth root of 4, about 141.4.
    const Case cases[] = {
        {"adsr start", adsr(shape, 1.0), 0.0, 0.0},
        {"adsr mid attack", adsr(shape, 1.0), 0.05, 0.5},
        {"adsr peak", adsr(shape, 1.0), 0.1, 1.0},
        {"adsr mid decay", adsr(shape, 1.0), 0.2, 0.75},
        {"adsr sustain", adsr(shape, 1.0), 0.3, 0.5},
        {"adsr gate end", adsr(shape, 1.0), 1.0, 0.5},
        {"adsr mid release", adsr(shape, 1.0), 1.15, 0.25},
        {"adsr after release", adsr(shape, 1.0), 1.3, 0.0},
        {"adsr long after", adsr(shape, 1.0), 5.0, 0.0},
        {"gate inside attack: released from where it got", adsr(shape, 0.05), 0.05, 0.5},
        {"gate inside attack, mid release", adsr(shape, 0.05), 0.2, 0.25},
        {"gate inside attack, released", adsr(shape, 0.05), 0.35, 0.0},
        {"gate inside decay", adsr(shape, 0.2), 0.2, 0.75},
        {"gate inside decay, mid release", adsr(shape, 0.2), 0.35, 0.375},
        {"glide halfway is the geometric mean", Envelope(100.0).glide(400.0, 1.0), 0.5, 200.0},
        {"glide quarter way", Envelope(100.0).glide(400.0, 1.0), 0.25, 100.0 * std::sqrt(2.0)},
        {"curved decay is fast first", Envelope(1.0).to(0.0, 1.0, -4.0), 0.5, 1.0 - std::expm1(-2.0) / std::expm1(-4.0)},
        {"held before a jump", Envelope(440.0).hold(0.5).jump(880.0), 0.49, 440.0},
        {"jump", Envelope(440.0).hold(0.5).jump(880.0), 0.5, 880.0},
        {"percussive peak", percussive(0.01, 0.5), 0.01, 1.0},
        {"constant", Envelope(3.0), 7.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is absolute for values up to 1 and relative above, so frequencies and
        // levels can share the table.
        EXPECT_NEAR(c.envelope.at(c.seconds), c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected)));
        // Rendering per frame gives the same values as asking at the frame's time.
        const std::vector<float> frames = c.envelope.render(framesIn(8.0));
        // The times are all multiples of 0.01 s, which is 441 frames, so each falls on a whole
        // frame. Eight seconds of frames cover the latest one, at 7 s.
        EXPECT_NEAR(frames[framesIn(c.seconds)], c.expected, 1e-4 * std::max(1.0, std::fabs(c.expected)));
    }
    EXPECT_DOUBLE_EQ(adsr(shape, 1.0).duration(), 1.3);
}

TEST(SynthEnvelope, SegmentsThatAreNotTimesOrNumbersAreRejected) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN needs cases of its own because it compares false with everything, so a plain "less than
    // zero" test would let it through. Glides need both ends above zero, as there is no ratio to
    // follow from or to zero or a negative value.
    const std::function<void()> bad[] = {
        [] { Envelope(1.0).to(0.0, -0.1); },
        [nan] { Envelope(1.0).to(0.0, nan); },
        [nan] { Envelope(1.0).to(nan, 1.0); },
        [nan] { Envelope e(nan); },
        [] { Envelope(0.0).glide(440.0, 1.0); },
        [] { Envelope(440.0).glide(-1.0, 1.0); },
    };
    for (std::size_t i = 0; i < std::size(bad); ++i) EXPECT_THROW(bad[i](), std::invalid_argument) << "case " << i;
}

TEST(SynthOscillator, WavesRiseThroughZeroOncePerCycle) {
    struct Case {
        Wave wave;
        Envelope frequency;
        double from, to;
        int cycles;
    };
    // The pitch doubles at 0.5 s, giving 220.5 cycles in the first half and 441 in the second.
    const Envelope octaveJump = Envelope(441.0).hold(0.5).jump(882.0);
    // The frequency is an Envelope, and a plain number converts to a constant one.
    const Case cases[] = {
        {Wave::Sine, 441.0, 0.0, 1.0, 441},       {Wave::Square, 441.0, 0.0, 1.0, 441},
        {Wave::Triangle, 441.0, 0.0, 1.0, 441},   {Wave::Saw, 441.0, 0.0, 1.0, 441},
        {Wave::Square, 1000.0, 0.0, 1.0, 1000},   {Wave::Sine, 55.0, 0.0, 1.0, 55},
        {Wave::Sine, octaveJump, 0.0, 0.5, 220},  {Wave::Sine, octaveJump, 0.5, 1.0, 441},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(static_cast<int>(c.wave)) + " at " + std::to_string(c.frequency.at(c.to)));
        const Signal s = tone(c.wave, c.frequency, 1.0, {.phase = 0.1});
        EXPECT_EQ(s.size(), 44100u);
        // The window may cut through a cycle at either end, so the count can be one off.
        EXPECT_NEAR(risingCrossings(s, c.from, c.to), c.cycles, 1);
        EXPECT_LE(s.peak(), 1.0f + 1e-6f);
        // The lower bound catches a wave that has the right pitch but comes out too quiet.
        EXPECT_GT(s.peak(), 0.9f);
    }
}

TEST(SynthOscillator, PulseWidthIsTheShareOfEachCycleSpentHigh) {
    // A cycle is 100 frames, so a width of 0.25 means about 25 high ones, and the tolerance of
    // 0.02 allows two frames either way.
    for (double width : {0.5, 0.25, 0.1}) {
        const Signal s = tone(Wave::Square, 441.0, 1.0, {.pulseWidth = width});
        int high = 0;
        for (std::size_t i = 0; i < s.size(); ++i) high += s[i] > 0.0f ? 1 : 0;
        EXPECT_NEAR(high / 44100.0, width, 0.02) << "width " << width;
    }
}

TEST(SynthOscillator, VibratoSwingsThePitchBothWays) {
    // One semitone either side, once a second: the fastest stretch beats the slowest.
    const Signal s = tone(Wave::Sine, 440.0, 1.0, {.vibratoHz = 1.0, .vibratoSemitones = 1.0});
    // The swing is highest at 0.25 s and lowest at 0.75 s, and each window is 0.2 s centred on one
    // of them. A steady 440 Hz would cross 88 times; a semitone is about 6 percent, so roughly 93
    // and 83 are expected, well clear of the margin of 2.
    const int fast = risingCrossings(s, 0.15, 0.35);
    const int slow = risingCrossings(s, 0.65, 0.85);
    EXPECT_GT(fast, 88 + 2);
    EXPECT_LT(slow, 88 - 2);
}

TEST(SynthNoise, NoiseIsRepeatableBySeedAndStaysInRange) {
    for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
        SCOPED_TRACE("colour " + std::to_string(static_cast<int>(color)));
        const Signal a = noise(color, 2.0, 11);
        const Signal b = noise(color, 2.0, 11);
        const Signal other = noise(color, 2.0, 12);
        // Stops the test here if the lengths differ, because the comparison below reads a.size()
        // samples from b.
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(std::equal(a.data(), a.data() + a.size(), b.data()));
        EXPECT_FALSE(std::equal(a.data(), a.data() + a.size(), other.data()));
        EXPECT_LE(a.peak(), 1.0f);
        EXPECT_GT(a.peak(), 0.5f);
        double mean = 0.0;
        for (std::size_t i = 0; i < a.size(); ++i) mean += a[i];
        // A mean near zero shows that the noise carries no constant offset, which slow-moving
        // brown noise could easily build up.
        EXPECT_NEAR(mean / static_cast<double>(a.size()), 0.0, 0.05);
    }
}

TEST(SynthNoise, SteppedNoiseChangesAtItsRate) {
    // Each value is held for about 100 frames. The first value is not a change, so about 440 are
    // counted.
    const Signal s = steppedNoise(441.0, 1.0, 5);
    int changes = 0;
    for (std::size_t i = 1; i < s.size(); ++i) changes += s[i] != s[i - 1] ? 1 : 0;
    EXPECT_NEAR(changes, 441, 2);
}

TEST(SynthNotes, NamesAndNumbers) {
    struct Case {
        const char* name;
        int midi;
        double hz;
    };
    // Octave numbers change at C, and accidentals apply afterwards: Cb4 is one below C4 (60), so
    // 59, the same key as B3. F##2 is F2 (41) plus two, so 43. C-1 and G9 are the ends of the MIDI
    // range, 0 and 127.
    const Case cases[] = {{"A4", 69, 440.0},        {"C4", 60, 261.6255653},  {"C#4", 61, 277.1826310},
                          {"Db4", 61, 277.1826310}, {"B3", 59, 246.9416506},  {"Cb4", 59, 246.9416506},
                          {"E#4", 65, 349.2282314}, {"A0", 21, 27.5},         {"C-1", 0, 8.1757990},
                          {"G9", 127, 12543.8540} , {"F##2", 43, 97.9988586}, {"A1", 33, 55.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(midiNote(c.name), c.midi) << c.name;
        EXPECT_NEAR(noteFrequency(c.name), c.hz, 1e-4) << c.name;
    }
    // G#9 and Cb-1 are well formed but would be 128 and -1, outside the range. The others break
    // the spelling, for instance with a small letter, a missing octave or trailing characters.
    for (const char* bad : {"", "H4", "C", "C#", "c4", "C4x", "C44", "C-2", "G#9", "Cb-1", "4C"})
        EXPECT_THROW(midiNote(bad), std::invalid_argument) << "'" << bad << "'";
}

TEST(SynthFilter, EachFilterPassesItsBandAndCutsTheRest) {
    struct Case {
        const char* what;
        std::function<void(Signal&)> apply;
        double hz;
        double minGain, maxGain;
    };
    // The inner lambda keeps its own copy of the mode, since it is called after this one has
    // returned.
    auto svf = [](FilterMode mode) { return [mode](Signal& s) { filter(s, mode, 1000.0); }; };
    auto low1 = [](Signal& s) { onePoleLowPass(s, 1000.0); };
    auto high1 = [](Signal& s) { onePoleHighPass(s, 1000.0); };
    // A two-pole filter passes about 0.707 at its cutoff and falls by the square of the frequency
    // ratio: three octaves up is 8 times, so about 1/64 or 0.016 remains. A one-pole filter falls
    // only in proportion, leaving about 0.1 at ten times the cutoff, hence its looser limits.
    const Case cases[] = {
        {"low pass, well below", svf(FilterMode::LowPass), 100.0, 0.99, 1.01},
        {"low pass, at the cutoff", svf(FilterMode::LowPass), 1000.0, 0.68, 0.73},
        {"low pass, three octaves up", svf(FilterMode::LowPass), 8000.0, 0.0, 0.03},
        {"high pass, three octaves down", svf(FilterMode::HighPass), 125.0, 0.0, 0.03},
        {"high pass, at the cutoff", svf(FilterMode::HighPass), 1000.0, 0.68, 0.73},
        {"high pass, well above", svf(FilterMode::HighPass), 10000.0, 0.98, 1.02},
        {"band pass, centre", svf(FilterMode::BandPass), 1000.0, 0.98, 1.02},
        {"band pass, far below", svf(FilterMode::BandPass), 100.0, 0.0, 0.15},
        {"band pass, far above", svf(FilterMode::BandPass), 10000.0, 0.0, 0.15},
        {"one-pole low pass, at the cutoff", low1, 1000.0, 0.66, 0.75},
        {"one-pole low pass, an octave and more up", low1, 10000.0, 0.0, 0.2},
        {"one-pole high pass, well above", high1, 12000.0, 0.9, 1.0},
        {"one-pole high pass, well below", high1, 50.0, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Signal s = tone(Wave::Sine, c.hz, 1.0);
        // Measured before the filter overwrites the signal, and over the same window as
        // afterwards.
        const double before = rms(s, 0.5, 1.0);
        c.apply(s);
        const double gain = rms(s, 0.5, 1.0) / before;  // once the filter has settled
        EXPECT_GE(gain, c.minGain);
        EXPECT_LE(gain, c.maxGain);
    }
}

TEST(SynthFilter, ResonanceRingsAtTheCutoff) {
    Signal plain = tone(Wave::Sine, 1000.0, 1.0);
    // Copied before either filter runs, so both start from the same tone.
    Signal resonant = plain;
    filter(plain, FilterMode::LowPass, 1000.0, 0.707);
    filter(resonant, FilterMode::LowPass, 1000.0, 8.0);
    // The gain of a two-pole low pass at its cutoff is about its Q, so 8 against 0.707 should be
    // some 11 times louder.
    EXPECT_GT(rms(resonant, 0.5, 1.0), 8.0 * rms(plain, 0.5, 1.0));
}

TEST(SynthMixing, TheLimiterHoldsPeaksAndLeavesQuietPartsAlone) {
    Sound loud = pan(tone(Wave::Sine, 220.0, 1.0).gain(0.3), 0.0);
    const Sound original = loud;
    // A 10 ms burst raises the peaks from 0.3 to about 3.0 on the left and 2.4 on the right, far
    // above the ceiling of 0.9.
    for (std::size_t i = framesIn(0.5); i < framesIn(0.51); ++i) {
        loud.left()[i] *= 10.0f;
        loud.right()[i] *= 8.0f;
    }
    limit(loud, 0.9, 0.08);
    EXPECT_LE(loud.peak(), 0.9f + 1e-6f);
    // The burst should sit just under the ceiling, not be pushed down further than needed.
    EXPECT_GT(loud.peak(), 0.85f);
    // Exact equality, because no gain change may touch the sound this early. The range ends 10 ms
    // before the burst.
    for (std::size_t i = 0; i < framesIn(0.49); ++i) ASSERT_EQ(loud.left()[i], original.left()[i]) << i;
    // From 0.51 to 0.99 s the gain has six times 0.08 s to recover, but it may only approach 1,
    // hence the small tolerance.
    for (std::size_t i = framesIn(0.99); i < loud.size(); ++i) ASSERT_NEAR(loud.left()[i], original.left()[i], 1e-3) << i;

    normalise(loud, 0.5);
    EXPECT_FLOAT_EQ(loud.peak(), 0.5f);
    Sound quiet = Sound::silence(0.1);
    // Silence has no peak to scale from, so it must stay at zero instead of turning into a
    // division by zero.
    EXPECT_EQ(normalise(quiet).peak(), 0.0f);
}

TEST(SynthProcessing, EchoRepeatsAtItsDelayAndPanPlacesTheSound) {
    Signal blip = tone(Wave::Sine, 1000.0, 0.01);
    // Adds silent frames after the blip, giving the repeats somewhere to land.
    blip.extend(0.6);
    echo(blip, 0.25, 0.5, 1.0);
    EXPECT_GT(rms(blip, 0.25, 0.26), 0.5);           // first repeat, full wet
    EXPECT_NEAR(rms(blip, 0.50, 0.51) / rms(blip, 0.25, 0.26), 0.5, 0.01);  // each repeat halves
    EXPECT_LT(rms(blip, 0.1, 0.2), 1e-6);            // nothing in between

    const Signal mono = tone(Wave::Sine, 440.0, 0.1);
    struct Case {
        double position;
        double left, right;
    };
    // Moving to one side only turns the other side down: at 0.5 the left drops to half while the
    // right stays full, and in the centre both are full.
    for (const Case& c : {Case{-1.0, 1.0, 0.0}, Case{0.0, 1.0, 1.0}, Case{0.5, 0.5, 1.0}, Case{1.0, 0.0, 1.0}}) {
        const Sound placed = pan(mono, c.position);
        // Scaled by the measured peak, because the samples of a sine need not hit exactly 1.
        EXPECT_NEAR(placed.left().peak(), c.left * mono.peak(), 1e-6) << c.position;
        EXPECT_NEAR(placed.right().peak(), c.right * mono.peak(), 1e-6) << c.position;
    }
}

}  // namespace
