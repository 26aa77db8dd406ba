/*
 * Puts the kit's pieces together into finished stereo sounds: a click, a coin and a four-bar music
 * loop. The two short effects are built in mono, panned to stereo and brought to a set peak as the
 * last step. The loop instead describes its tracks to a Sequence and returns what render makes of
 * them. The click's noise seed is fixed, so it sounds the same each time.
 */
#include "content/kit/synth/Samples.h"

#include "content/kit/synth/Filters.h"
#include "content/kit/synth/Instruments.h"
#include "content/kit/synth/Mixing.h"
#include "content/kit/synth/Noise.h"
#include "content/kit/synth/Notes.h"
#include "content/kit/synth/Oscillators.h"
#include "content/kit/synth/Processing.h"
#include "content/kit/synth/Sequencer.h"

namespace content::kit::synth::samples {

Sound buttonClick() {
    // A sine blip falling an octave, with a grain of band-passed noise for the edge.
    Signal blip = tone(Wave::Sine, Envelope(1800.0).glide(900.0, 0.03), 0.06);
    blip.shape(percussive(0.001, 0.05, -6.0));
    Signal grain = noise(NoiseColor::White, 0.02, 7);
    filter(grain, FilterMode::BandPass, 4000.0, 1.5);
    grain.shape(percussive(0.0005, 0.015));
    blip.add(grain, 0.0, 0.5);
    Sound click = pan(blip, 0.0);
    return normalise(click, 0.8);
}

Sound coinPickup() {
    // Two quick square notes a fourth apart, a bell shimmer on the second, echoing left and right.
    Signal chime = tone(Wave::Square, Envelope(noteFrequency("B5")).hold(0.07).jump(noteFrequency("E6")), 0.36,
                        {.pulseWidth = 0.25});
    // The level follows the pitch: it holds until 70 ms, when the second note begins, dips to 0.8
    // by 80 ms and reaches 0 at 360 ms, the end of the tone.
    chime.shape(Envelope(0.0).to(1.0, 0.003).hold(0.067).to(0.8, 0.01).to(0.0, 0.28, -4.0));
    onePoleLowPass(chime, 6000.0);
    Signal shimmer = fm(noteFrequency("E7"), 2.0, Envelope(1.5).to(0.0, 0.3), 0.3);
    chime.add(shimmer.shape(percussive(0.001, 0.3)), 0.07, 0.25);
    // Room for the echoes has to be added before pingPong, which keeps the length it is given.
    chime.extend(0.3);
    Sound coin = pan(chime, 0.0);
    pingPong(coin, 0.09, 0.35, 0.3);
    coin.fadeOut(0.1);
    return normalise(coin, 0.85);
}

Sound musicLoop() {
    namespace in = instruments;
    Sequence song(112.0, 4);
    const double beat = 60.0 / 112.0;

    // Four bars of 16 steps make 64: the drum patterns play four times, while lines and chords
    // start at steps 0, 16, 32 and 48.
    song.track("kick", in::kick()).hits("X...x...X...x...", "A1", {.times = 4});
    song.track("snare", in::snare()).hits("....X.......X..o", "G3", {.times = 4}).volume(0.7);
    song.track("hats", in::hat()).hits("x.x.x.xox.x.x.xo", "C6", {.times = 4}).volume(0.35).pan(0.3);
    song.track("open hat", in::hat(0.25)).hits("..............x.", "C6", {.times = 4}).volume(0.25).pan(0.3);

    song.track("bass", in::bass(1.2))
        .line("A1 - . A1 . . A2 . A1 - . A1 . . G1 A1", {.at = 0})
        .line("F1 - . F1 . . F2 . F1 - . F1 . . E1 F1", {.at = 16})
        .line("C2 - . C2 . . C3 . C2 - . C2 . . B1 C2", {.at = 32})
        .line("G1 - . G1 . . G2 . G1 - . G1 . . F#1 G1", {.at = 48})
        .volume(0.8);

    song.track("pad", in::pad(0.3, 1.2))
        .chord(0, "A3 C4 E4", 15)
        .chord(16, "F3 A3 C4", 15)
        .chord(32, "G3 C4 E4", 15)
        .chord(48, "G3 B3 D4", 16)  // rings over the loop's end into the first bar
        .volume(0.3)
        .effect([](Sound& s) { onePoleHighPass(s, 150.0); });

    // Rests in the second half of the bars leave the repeats in the open; they come 0.75 of a beat
    // apart, about 0.40 s at 112 beats a minute.
    song.track("arpeggio", in::pluck(0.25))
        .line("A4 C5 E5 C5 A4 C5 E5 A5 . . . . . . . .", {.at = 0})
        .line("F4 A4 C5 A4 F4 A4 C5 F5 . . . . . . . .", {.at = 16})
        .line("E4 G4 C5 G4 E4 G4 C5 E5 . . . . . . . .", {.at = 32})
        .line("D4 G4 B4 G4 D4 G4 B4 D5 . . . . . . B4 D5", {.at = 48})
        .volume(0.35)
        .pan(-0.25)
        .effect([beat](Sound& s) { pingPong(s, beat * 0.75, 0.4, 0.35); });

    song.master([](Sound& s) { reverb(s, 0.5, 0.5, 0.18); });
    return song.render(0.9);
}

}  // namespace content::kit::synth::samples
