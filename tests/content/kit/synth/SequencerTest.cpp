/*
 * Checks the step sequencer by rendering short loops and examining either the sound or the notes
 * passed to the instruments. A Sequence takes a tempo and a number of bars, tracks pair an
 * instrument function with notes placed on steps, and render() mixes them into a loop whose tail
 * wraps round to the start. The instruments defined first give a ringing and a dry sound, while a
 * recording one lets note data be compared without judging audio.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "content/kit/synth/Envelope.h"
#include "content/kit/synth/Notes.h"
#include "content/kit/synth/Oscillators.h"
#include "content/kit/synth/Processing.h"
#include "content/kit/synth/Samples.h"
#include "content/kit/synth/Sequencer.h"
#include "tests/content/kit/synth/SoundMeasures.h"

namespace {

using namespace content::kit::synth;
using sound_measures::rms;
using sound_measures::seamJump;
using sound_measures::stepQuantile;

/// A plain sine note with a soft attack and a long release, so it audibly rings on.
Signal sineNote(const NoteOn& n) {
    // The extra 0.5 s equals the release time, so the envelope reaches zero just as the signal
    // ends.
    Signal s = tone(Wave::Sine, n.frequency, n.seconds + 0.5);
    return s.shape(adsr({0.01, 0.05, 0.8, 0.5}, n.seconds)).gain(n.velocity);
}

/// A short tick that does not ring on.
Signal blip(const NoteOn& n) {
    // The length ignores n.seconds, so anything heard later than 0.05 s after the note must come
    // from an effect.
    Signal s = tone(Wave::Sine, n.frequency, 0.05);
    return s.shape(percussive(0.002, 0.045));
}

/// The example loop, rendered once for every test that only reads it.
const Sound& musicLoop() {
    static const Sound loop = samples::musicLoop();
    return loop;
}

bool identical(const Sound& a, const Sound& b) {
    // The sizes are compared first so that memcmp stays within both buffers. It compares bits,
    // which is stricter than float equality.
    return a.size() == b.size() && std::memcmp(a.left().data(), b.left().data(), a.size() * sizeof(float)) == 0 &&
           std::memcmp(a.right().data(), b.right().data(), a.size() * sizeof(float)) == 0;
}

TEST(SynthSequence, LoopsAreSeamlessWithWhatRingsOverTheEndHeardAtTheStart) {
    struct Case {
        const char* what;
        std::function<Sound()> render;
        double tailFrom, tailTo;  // where, from the start, what rang over the end is heard
    };
    const Case cases[] = {
        {"a note held over the end",
         [] {
             Sequence s(120.0, 1);
             // One bar at 120 bpm is 16 steps of 0.125 s, or 2 s. The note starts at 1.5 s, is
             // held until 2.5 s and rings until 3 s, so its last second wraps to the start.
             s.track("tone", sineNote).note(12, "A3", 8);
             return s.render();
         },
         0.0, 0.05},
        {"the echo of a short blip just before the end",
         [] {
             Sequence s(120.0, 1);  // 2 s; the blip at 1.75 s echoes at 2.125 s, 0.125 s round
             s.track("blip", blip).note(14, "A5", 0.5).effect([](Sound& x) { echo(x, 0.375, 0.5, 0.8); });
             return s.render();
         },
         0.13, 0.16},
        {"the example music loop", musicLoop, 0.0, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sound loop = c.render();
        for (int ch = 0; ch < 2; ++ch) {
            const Signal& s = loop.channel(ch);
            // Going round, the last sample steps to the first no further than the sound's own
            // sample-to-sample steps do.
            EXPECT_LE(seamJump(s), stepQuantile(s, 0.999)) << "channel " << ch;
            // A render that cut the tail off would be nearly silent in this window.
            EXPECT_GT(rms(s, c.tailFrom, c.tailTo), 0.05) << "channel " << ch;
        }
    }
}

TEST(SynthSequence, TheMusicLoopIsNormalisedTimedAndRendersTheSameEveryTime) {
    const Sound& first = musicLoop();
    // Calls the sample function directly, since the local helper would return the same stored
    // sound and prove nothing about repeatability.
    const Sound second = samples::musicLoop();
    // Four bars of four beats at 112 bpm last about 8.57 s.
    EXPECT_EQ(first.size(), framesIn(4 * 4 * 60.0 / 112.0));
    EXPECT_NEAR(first.peak(), 0.9f, 1e-6f);
    for (int ch = 0; ch < 2; ++ch)
        for (std::size_t i = 0; i < first.size(); ++i) ASSERT_LE(std::fabs(first.channel(ch)[i]), 1.0f) << i;
    EXPECT_TRUE(identical(first, second));
}

TEST(SynthSequence, LinesAndPatternsPlaceNotesOnTheGrid) {
    std::vector<NoteOn> heard;
    Sequence song(150.0, 1);  // 0.1 s a step
    // Stores each note it is asked to play and returns a token silence, so the test can inspect
    // what the sequencer worked out.
    auto listener = [&heard](const NoteOn& n) {
        heard.push_back(n);
        return Signal::silence(0.01);
    };
    // A dash lengthens the note before it and a dot rests: C4 lasts three steps (0.3 s), E4 one
    // and G4 two.
    song.track("line", listener).line("C4 - - . E4 . G4 -", {.at = 2, .velocity = 0.5f});
    // X, x and o are hits at velocity 1.0, 0.8 and 0.45; the other characters here sound nothing.
    song.track("drums", listener).hits("X.x. o|..", "A1");
    song.track("chord", listener).chord(15, "C4 E4", 1);
    song.render();

    struct Expected {
        const char* note;
        double seconds;
        float velocity;
    };
    // Notes arrive track by track, not by time: the line starts at step 2 yet comes before the
    // drum hit on step 0.
    const Expected expected[] = {{"C4", 0.3, 0.5f}, {"E4", 0.1, 0.5f}, {"G4", 0.2, 0.5f}, {"A1", 0.1, 1.0f},
                                 {"A1", 0.1, 0.8f}, {"A1", 0.1, 0.45f}, {"C4", 0.1, 1.0f}, {"E4", 0.1, 1.0f}};
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_NEAR(heard[i].frequency, noteFrequency(expected[i].note), 1e-9);
        EXPECT_NEAR(heard[i].seconds, expected[i].seconds, 1e-9);
        EXPECT_FLOAT_EQ(heard[i].velocity, expected[i].velocity);
    }
    // Both are A1 hits on the same track, and differing seeds let an instrument vary repeated
    // notes.
    EXPECT_NE(heard[3].seed, heard[4].seed);
}

TEST(SynthSequence, AuthoringMistakesAreReportedWithWhatIsWrong) {
    struct Case {
        std::function<void()> mistake;
        const char* mentions;
    };
    const Case cases[] = {
        {[] {
             Sequence s(120.0, 1);
             // One bar has steps 0 to 15, so 16 is the first one outside.
             s.track("late", sineNote).note(16, "C4");
             s.render();
         },
         "outside the 16-step loop"},
        {[] { Sequence(120.0, 1).track("t", sineNote).line(". - C4"); }, "holds no note"},
        {[] { Sequence(120.0, 1).track("t", sineNote).hits("x..y"); }, "'y'"},
        {[] { Sequence(120.0, 1).track("t", sineNote).chord(0, "C4 Q4", 1); }, "'Q4'"},
        {[] { Sequence(120.0, 1).track("t", sineNote).note(0, "C4", 0); }, "lasting"},
        {[] { Sequence(0.0, 1); }, "tempo"},
        {[] { Sequence(120.0, 0); }, "bar"},
    };
    for (const Case& c : cases) {
        try {
            c.mistake();
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test through GoogleTest.
            ADD_FAILURE() << "no error for a mistake that should mention " << c.mentions;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
