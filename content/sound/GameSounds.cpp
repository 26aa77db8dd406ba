#include "content/sound/GameSounds.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "content/kit/synth/Filters.h"
#include "content/kit/synth/Instruments.h"
#include "content/kit/synth/Mixing.h"
#include "content/kit/synth/Noise.h"
#include "content/kit/synth/Notes.h"
#include "content/kit/synth/Oscillators.h"
#include "content/kit/synth/Processing.h"
#include "content/kit/synth/Sequencer.h"
#include "content/sound/ClipRegistry.h"
#include "engine/resources/AssetWork.h"
#include "game/app/DATA_RESOURCES.h"

namespace content::sound {

using namespace kit::synth;

namespace {

namespace in = instruments;
using Audio = quenvale::DATA_RESOURCES::AUDIO;

// Music sits well under the effects, so a hit or a coin is always heard over it.
constexpr double kMusicPeak = 0.6;

// ---- helpers ----------------------------------------------------------------------------------

/// One note of a short phrase inside an effect.
struct Hit {
    double at;  // seconds
    std::string_view note;
    double seconds = 0.1;
    float velocity = 1.0f;
};

Signal phrase(const Instrument& instrument, std::initializer_list<Hit> hits) {
    Signal out;
    std::uint32_t seed = 1;
    for (const Hit& h : hits) out.add(instrument({noteFrequency(h.note), h.seconds, h.velocity, seed++}), h.at);
    return out;
}

/// A short fade so a cut tail never clicks, and the loudest sample at `peak`.
Sound finish(Sound sound, double peak, double fadeSeconds = 0.01) {
    sound.fadeOut(fadeSeconds);
    return normalise(sound, peak);
}

/// Multiplies by a slow sine between `low` and 1: the growl of a throat, the flutter of air.
Signal& flutter(Signal& s, double rateHz, double low) {
    const Signal wobble = tone(Wave::Sine, rateHz, s.seconds());
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(low + (1.0 - low) * 0.5 * (1.0 + wobble[i]));
    return s;
}

/// A falling sine thump: the weight under a pop or an explosion.
Signal thump(double fromHz, double toHz, double glideSeconds, double decaySeconds) {
    Signal s = tone(Wave::Sine, Envelope(fromHz).glide(toHz, glideSeconds), decaySeconds + 0.01);
    return s.shape(percussive(0.001, decaySeconds, -4.0));
}

/// Noise whose low pass closes from `openHz` to `closedHz`: the roar of a blast.
Signal blast(double seconds, double openHz, double closedHz, std::uint32_t seed) {
    Signal s = noise(NoiseColor::White, seconds, seed);
    filter(s, FilterMode::LowPass, Envelope(openHz).glide(closedHz, seconds * 0.7), 0.9);
    return s.shape(percussive(0.002, seconds, -4.5));
}

// ---- interface and play effects ----------------------------------------------------------------

Sound buttonClick() {
    // A soft wooden tick: a short sine falling an octave with a grain of noise on its edge.
    Signal blip = tone(Wave::Sine, Envelope(1300.0).glide(650.0, 0.025), 0.05);
    blip.shape(percussive(0.001, 0.045, -6.0));
    Signal grain = noise(NoiseColor::White, 0.015, 3);
    filter(grain, FilterMode::BandPass, 3500.0, 1.2);
    blip.add(grain.shape(percussive(0.0005, 0.012)), 0.0, 0.35);
    return finish(blip, 0.55, 0.005);
}

Sound ballBreak() {
    // The pop of a bursting ball: a bright crack over a falling body.
    Signal crack = noise(NoiseColor::White, 0.1, 11);
    filter(crack, FilterMode::BandPass, Envelope(4200.0).glide(1600.0, 0.08), 0.9);
    crack.shape(percussive(0.0005, 0.09, -5.0));
    Signal pop = tone(Wave::Triangle, Envelope(950.0).glide(320.0, 0.035), 0.06);
    pop.shape(percussive(0.0008, 0.055, -4.0));
    Signal body = thump(420.0, 85.0, 0.12, 0.2);
    body.add(pop, 0.0, 0.6).add(crack, 0.0, 0.8);
    distort(body, 1.8);
    return finish(body, 0.85);
}

Sound ballHit() {
    // Plays for every bullet that lands: a light, dry tick with a little thud under it.
    Signal tick = tone(Wave::Triangle, Envelope(560.0).glide(260.0, 0.03), 0.06);
    tick.shape(percussive(0.0005, 0.055, -5.0));
    Signal edge = noise(NoiseColor::White, 0.012, 5);
    filter(edge, FilterMode::BandPass, 2800.0, 1.0);
    tick.add(edge.shape(percussive(0.0003, 0.01)), 0.0, 0.4);
    return finish(tick, 0.5, 0.005);
}

Sound gunFire() {
    // A short "pew": a narrow pulse diving down, with a puff of noise at the muzzle.
    Signal pew = tone(Wave::Square, Envelope(1500.0).glide(260.0, 0.11), 0.12, {.pulseWidth = 0.3});
    onePoleLowPass(pew, 5000.0);
    pew.shape(percussive(0.001, 0.115, -3.0));
    Signal puff = noise(NoiseColor::White, 0.02, 9);
    onePoleHighPass(puff, 2000.0);
    pew.add(puff.shape(percussive(0.0005, 0.018)), 0.0, 0.3);
    return finish(pew, 0.45, 0.005);  // fires five times a second: kept under the music
}

Sound coinCollect() {
    // A bright two-note ding a fourth apart with a bell shimmer, echoing left and right.
    Signal ding = tone(Wave::Square, Envelope(noteFrequency("B5")).hold(0.06).jump(noteFrequency("E6")), 0.3,
                       {.pulseWidth = 0.25});
    ding.shape(Envelope(0.0).to(1.0, 0.003).hold(0.057).to(0.8, 0.01).to(0.0, 0.23, -4.0));
    onePoleLowPass(ding, 6500.0);
    Signal shimmer = fm(noteFrequency("E7"), 2.0, Envelope(1.5).to(0.0, 0.25), 0.25);
    ding.add(shimmer.shape(percussive(0.001, 0.25)), 0.06, 0.25);
    ding.extend(0.2);
    Sound out = pan(ding, 0.0);
    pingPong(out, 0.08, 0.3, 0.25);
    return finish(out, 0.8, 0.06);
}

Sound coinFly() {
    // A rising sparkle: quick bell notes climbing, bouncing between the ears.
    static constexpr std::array<std::string_view, 7> kSteps = {"E6", "G6", "A6", "B6", "D7", "E7", "G7"};
    Signal left, right;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        Signal bell = fm(noteFrequency(kSteps[i]), 2.0, Envelope(2.0).to(0.2, 0.2), 0.22);
        bell.shape(percussive(0.001, 0.21, -5.0));
        const double at = 0.055 * static_cast<double>(i);
        (i % 2 == 0 ? left : right).add(bell, at, 0.9);
        (i % 2 == 0 ? right : left).add(bell, at, 0.45);
    }
    Signal air = noise(NoiseColor::White, 0.45, 21);
    filter(air, FilterMode::HighPass, Envelope(5000.0).glide(9000.0, 0.4), 0.9);
    air.shape(Envelope(0.0).to(1.0, 0.15).to(0.0, 0.3, -3.0));
    left.add(air, 0.0, 0.12);
    right.add(air, 0.0, 0.12);
    Sound out(std::move(left), std::move(right));
    out.extend(0.25);
    pingPong(out, 0.07, 0.35, 0.3);
    return finish(out, 0.75, 0.08);
}

Sound appear() {
    // A soft puff of air rising into a small pop as the panel lands.
    Signal puff = noise(NoiseColor::Pink, 0.3, 31);
    filter(puff, FilterMode::BandPass, Envelope(350.0).glide(1800.0, 0.22), 1.4);
    puff.shape(Envelope(0.15).to(1.0, 0.14, 1.5).to(0.0, 0.16, -3.0));
    Signal pop = tone(Wave::Sine, Envelope(480.0).glide(900.0, 0.03), 0.09);
    puff.add(pop.shape(percussive(0.002, 0.085, -5.0)), 0.13, 0.5);
    return finish(puff, 0.5);
}

// ---- rewards -----------------------------------------------------------------------------------

Sound reward() {
    // A brassy fanfare: a quick C major arpeggio up into a held chord with a bell on top.
    const Instrument brass = in::lead();
    Signal line = phrase(brass, {{0.0, "C5", 0.08}, {0.09, "E5", 0.08}, {0.18, "G5", 0.08}, {0.27, "C6", 0.5}});
    line.add(phrase(brass, {{0.27, "E5", 0.5, 0.6f}, {0.27, "G5", 0.5, 0.6f}}));
    line.add(phrase(in::pluck(0.25), {{0.0, "C4", 0.1}, {0.18, "G4", 0.1}, {0.27, "C4", 0.3}}), 0.0, 0.6);
    line.add(phrase(in::bell(0.9), {{0.27, "C7", 0.5, 0.5f}}), 0.0, 0.35);
    line.extend(0.2);
    Sound out = pan(line, 0.0);
    reverb(out, 0.45, 0.5, 0.2);
    return finish(out, 0.85, 0.15);
}

Sound success() {
    // A bouncy marimba jingle ending on a ringing bell: something was bought.
    const Instrument mallet = in::pluck(0.22);
    Signal line = phrase(mallet, {{0.0, "G5"}, {0.08, "C6"}, {0.16, "E6"}, {0.24, "D6"}, {0.32, "G6", 0.3}});
    line.add(phrase(mallet, {{0.0, "C4"}, {0.16, "G4"}, {0.32, "C5", 0.3}}), 0.0, 0.5);
    line.add(phrase(in::bell(0.8), {{0.32, "G6", 0.4}, {0.32, "C7", 0.4, 0.5f}}), 0.0, 0.45);
    line.extend(0.15);
    Sound out = pan(line, 0.0);
    pingPong(out, 0.12, 0.3, 0.2);
    return finish(out, 0.85, 0.12);
}

Sound levelUp() {
    // A rising sweep under a climbing chime: the cannon just got stronger.
    Signal sweep = tone(Wave::Triangle, Envelope(330.0).glide(1320.0, 0.45), 0.5);
    sweep.shape(Envelope(0.0).to(1.0, 0.05).hold(0.3).to(0.0, 0.15));
    Signal chime = phrase(in::bell(0.6), {{0.0, "C6"}, {0.1, "E6"}, {0.2, "G6"}, {0.3, "C7"}, {0.4, "E7", 0.1, 0.8f}});
    chime.add(sweep, 0.0, 0.35);
    chime.extend(0.1);
    Sound out = pan(chime, 0.0);
    reverb(out, 0.5, 0.4, 0.22);
    return finish(out, 0.85, 0.15);
}

// ---- boss and weapons ----------------------------------------------------------------------------

Sound monsterRoar() {
    // A throat: two growling saws a fifth apart through a vocal band, with breath under it.
    const double seconds = 1.4;
    const Envelope pitch = Envelope(70.0).glide(96.0, 0.3).glide(58.0, 1.1);
    const ToneOptions shake{.vibratoHz = 6.5, .vibratoSemitones = 0.6};
    Signal voice = tone(Wave::Saw, pitch, seconds, shake);
    Signal fifth = tone(Wave::Saw, Envelope(105.0).glide(144.0, 0.3).glide(87.0, 1.1), seconds, shake);
    voice.add(fifth, 0.0, 0.5);
    filter(voice, FilterMode::BandPass, Envelope(500.0).to(900.0, 0.3).to(450.0, 1.1), 1.3);
    Signal breath = noise(NoiseColor::Brown, seconds, 41);
    onePoleLowPass(breath, 900.0);
    voice.add(breath, 0.0, 0.5);
    flutter(voice, 27.0, 0.45);
    distort(voice, 3.0);
    voice.shape(Envelope(0.2).to(1.0, 0.15).hold(0.6).to(0.0, 0.65, -2.0));
    voice.extend(0.4);
    Sound out = pan(voice, 0.0);
    reverb(out, 0.55, 0.5, 0.25);
    return finish(out, 0.9, 0.2);
}

Sound bossDie() {
    // A long descending boom: the pitch of the blast sinks as the rubble settles.
    const double seconds = 2.0;
    Signal boom = thump(170.0, 28.0, 1.7, seconds);
    Signal rubble = steppedNoise(Envelope(3500.0).glide(60.0, 1.8), seconds, 51);
    onePoleLowPass(rubble, Envelope(4000.0).glide(200.0, 1.6));
    rubble.shape(percussive(0.005, seconds, -2.5));
    boom.add(rubble, 0.0, 0.7).add(blast(0.9, 7000.0, 300.0, 52), 0.0, 0.6);
    distort(boom, 2.2);
    boom.extend(0.5);
    Sound out = pan(boom, 0.0);
    reverb(out, 0.7, 0.5, 0.3);
    return finish(out, 0.9, 0.3);
}

Sound bomb() {
    // An explosion: a blast of closing noise over a deep thump.
    Signal boom = thump(120.0, 35.0, 0.3, 0.55);
    boom.add(blast(1.1, 6000.0, 150.0, 61), 0.0, 0.9);
    distort(boom, 2.0);
    boom.extend(0.35);
    Sound out = pan(boom, 0.0);
    reverb(out, 0.55, 0.5, 0.22);
    return finish(out, 0.9, 0.2);
}

Sound rocket() {
    // A short rising whoosh of air straight into the bang of the hit, which lands with the flash.
    const double flight = 0.1;
    Signal whoosh = noise(NoiseColor::Pink, flight + 0.04, 71);
    filter(whoosh, FilterMode::BandPass, Envelope(700.0).glide(4000.0, flight), 1.6);
    whoosh.shape(Envelope(0.5).to(1.0, flight, 1.5).to(0.0, 0.04));
    Signal bang = thump(150.0, 45.0, 0.2, 0.4);
    bang.add(blast(0.7, 8000.0, 250.0, 72), 0.0, 0.9);
    distort(bang, 2.2);
    Signal all = whoosh.gain(0.8);
    all.add(bang, flight - 0.02);
    all.extend(0.3);
    Sound out = pan(all, 0.0);
    reverb(out, 0.5, 0.5, 0.2);
    return finish(out, 0.88, 0.2);
}

// ---- music -------------------------------------------------------------------------------------

/// The instrument, giving a game that is quitting the chance to stop the render at each note.
Instrument stoppable(Instrument instrument) {
    return [instrument = std::move(instrument)](const NoteOn& n) {
        engine::AssetWork::throwIfStopped();
        return instrument(n);
    };
}

/// An effect over a whole track or loop, stoppable before it starts.
Effect stoppable(Effect effect) {
    return [effect = std::move(effect)](Sound& s) {
        engine::AssetWork::throwIfStopped();
        effect(s);
    };
}

/// Renders each pitch and length once and scales copies by velocity: a loop plays the same few
/// notes over and over, and every instrument of the kit is linear in velocity. Drums made of
/// noise then repeat the same hit, as a drum machine's samples do.
Instrument reusing(Instrument instrument) {
    auto rendered = std::make_shared<std::map<std::pair<double, double>, Signal>>();
    return [instrument = stoppable(std::move(instrument)), rendered](const NoteOn& n) {
        const std::pair<double, double> key{n.frequency, n.seconds};
        auto it = rendered->find(key);
        if (it == rendered->end())
            it = rendered->emplace(key, instrument({n.frequency, n.seconds, 1.0f, n.seed})).first;
        Signal note = it->second;
        return note.gain(n.velocity);
    };
}

/// Pads with their muddy bottom taken off, note by note (cheaper than filtering the whole loop).
Instrument thinPad(double attackSeconds, double releaseSeconds, double cutHz) {
    return [pad = in::pad(attackSeconds, releaseSeconds), cutHz](const NoteOn& n) {
        Signal note = pad(n);
        return onePoleHighPass(note, cutHz);
    };
}

/// One bar of a loop: the chord the pad holds (and the arpeggio plays) over the bass root.
struct Bar {
    std::string_view chord;
    std::string_view root;
};

/// Eighth-note root-and-octave bass with a pickup, in one bar of 16 steps.
void bassBar(Track& bass, double barStep, int root) {
    struct Pluck {
        double step, length;
        int offset;
        float velocity;
    };
    static constexpr std::array<Pluck, 9> kPattern = {{{0, 2, 0, 1.0f},
                                                       {3, 1, 0, 0.7f},
                                                       {5, 1, 0, 0.8f},
                                                       {6, 1, 12, 0.7f},
                                                       {8, 2, 0, 1.0f},
                                                       {11, 1, 0, 0.7f},
                                                       {13, 1, 7, 0.8f},
                                                       {14, 1, 0, 0.7f},
                                                       {15, 1, 12, 0.6f}}};
    for (const Pluck& p : kPattern) bass.note(barStep + p.step, root + p.offset, p.length, p.velocity);
}

/// The three notes of a chord written as "A3 C4 E4".
std::array<int, 3> chordTones(std::string_view chord) {
    std::array<int, 3> tones{};
    std::size_t at = 0;
    for (int& midi : tones) {
        const std::size_t end = chord.find(' ', at);
        midi = midiNote(chord.substr(at, end - at));
        at = end == std::string_view::npos ? chord.size() : end + 1;
    }
    return tones;
}

/// The chord's notes an octave up, climbing and falling in sixteenths.
void arpeggioBar(Track& arp, double barStep, std::string_view chord, float velocity) {
    const std::array<int, 3> low = chordTones(chord);
    const std::array<int, 4> tones = {low[0] + 12, low[1] + 12, low[2] + 12, low[0] + 24};
    static constexpr std::array<std::size_t, 16> kOrder = {0, 1, 2, 1, 0, 1, 2, 3, 0, 1, 2, 1, 3, 2, 1, 2};
    for (std::size_t s = 0; s < kOrder.size(); ++s)
        arp.note(barStep + static_cast<double>(s), tones[kOrder[s]], 1.0, s % 4 == 0 ? velocity : velocity * 0.7f);
}

/// Eighths rocking between the chord's lowest and highest notes, an octave up.
void rockingBar(Track& arp, double barStep, std::string_view chord) {
    const std::array<int, 3> tones = chordTones(chord);
    for (int s = 0; s < 16; s += 2) arp.note(barStep + s, (s % 4 == 0 ? tones[0] : tones[2]) + 12, 1.0, 0.8f);
}

/// Pulsing eighths on the root, jumping the octave before the next bar.
void pulseBar(Track& bass, double barStep, int root) {
    for (int s = 0; s < 16; s += 2) bass.note(barStep + s, s == 14 ? root + 12 : root, 1.5, s % 4 == 0 ? 1.0f : 0.65f);
}

Sequence brightDrive() {
    // "background": a bright C major drive at 124 bpm; an arpeggio verse, then a lead chorus.
    static constexpr std::array<Bar, 16> kBars = {{{"C4 E4 G4", "C2"},
                                                   {"B3 D4 G4", "G1"},
                                                   {"A3 C4 E4", "A1"},
                                                   {"A3 C4 F4", "F1"},
                                                   {"C4 E4 G4", "C2"},
                                                   {"B3 D4 G4", "G1"},
                                                   {"A3 C4 E4", "A1"},
                                                   {"A3 C4 F4", "F1"},
                                                   {"A3 C4 F4", "F1"},
                                                   {"B3 D4 G4", "G1"},
                                                   {"B3 E4 G4", "E2"},
                                                   {"A3 C4 E4", "A1"},
                                                   {"A3 C4 F4", "F1"},
                                                   {"B3 D4 G4", "G1"},
                                                   {"C4 E4 G4", "C2"},
                                                   {"B3 D4 G4", "G1"}}};
    static constexpr std::array<std::string_view, 8> kChorus = {
        "A4 - - . C5 - A4 - G4 - - . F4 - G4 -", "B4 - - . D5 - B4 - G4 - - - - - . .",
        "G4 - - . B4 - G4 - E4 - - . D4 - E4 -", "C5 - - - B4 - A4 - - - - - . . . .",
        "A4 - - . C5 - F5 - E5 - - . C5 - A4 -", "B4 - - . D5 - G5 - F5 - - . D5 - B4 -",
        "C5 - - - E5 - - - G5 - - - - - - -",    ". . . . D5 - B4 - G4 - - . B4 - D5 -"};
    const double beat = 60.0 / 124.0;
    Sequence song(124.0, static_cast<int>(kBars.size()));
    const int bars = static_cast<int>(kBars.size());
    song.track("kick", reusing(in::kick(0.35))).hits("X...x...X...x...", "A1", {.times = bars});
    Track& snare = song.track("snare", stoppable(in::snare())).volume(0.6);
    for (int b = 0; b < bars; ++b)
        snare.hits(b % 8 == 7 ? "....X.......X.xX" : "....X.......X...", "G3", {.at = 16.0 * b});
    song.track("hats", stoppable(in::hat())).hits("o.x.o.x.o.x.o.xo", "C6", {.times = bars}).volume(0.3).pan(0.25);
    song.track("open hat", stoppable(in::hat(0.22)))
        .hits("......x.......x.", "C6", {.at = 128, .times = 8})
        .volume(0.18)
        .pan(0.25);

    Track& bass = song.track("bass", reusing(in::bass(1.1))).volume(0.75);
    Track& arp = song.track("arpeggio", reusing(in::pluck(0.18))).volume(0.28).pan(-0.3);
    Track& pad = song.track("pad", reusing(thinPad(0.2, 0.8, 160.0))).volume(0.2);
    for (int b = 0; b < bars; ++b) {
        const Bar& bar = kBars[static_cast<std::size_t>(b)];
        bassBar(bass, 16.0 * b, midiNote(bar.root));
        arpeggioBar(arp, 16.0 * b, bar.chord, b < 8 ? 1.0f : 0.6f);
        pad.chord(16.0 * b, bar.chord, 15.5);
    }
    arp.effect(stoppable([beat](Sound& s) { pingPong(s, beat * 0.75, 0.3, 0.25); }));

    Track& lead = song.track("lead", reusing(in::lead())).volume(0.42).pan(0.1);
    for (std::size_t b = 0; b < kChorus.size(); ++b) lead.line(kChorus[b], {.at = 16.0 * static_cast<double>(8 + b)});
    lead.effect(stoppable([beat](Sound& s) { echo(s, beat * 0.5, 0.25, 0.2); }));

    song.master(stoppable([](Sound& s) { reverb(s, 0.45, 0.5, 0.15); }));
    return song;
}

Sequence nightChase() {
    // "background2": a darker E minor chase at 92 bpm in half time; echoing bells over a pulse.
    static constexpr std::array<Bar, 12> kBars = {{{"G3 B3 E4", "E2"},
                                                   {"G3 C4 E4", "C2"},
                                                   {"G3 B3 D4", "G1"},
                                                   {"F#3 A3 D4", "D2"},
                                                   {"G3 B3 E4", "E2"},
                                                   {"G3 C4 E4", "C2"},
                                                   {"A3 C4 E4", "A1"},
                                                   {"F#3 B3 D#4", "B1"},
                                                   {"G3 C4 E4", "C2"},
                                                   {"F#3 A3 D4", "D2"},
                                                   {"G3 B3 E4", "E2"},
                                                   {"G3 B3 E4", "E2"}}};
    static constexpr std::array<std::string_view, 12> kMelody = {
        "E5 - - - G5 - - - B5 - - - A5 - G5 -",   "E5 - - - - - - - . . . . D5 - E5 -",
        "D5 - - - G5 - - - B5 - - - D6 - B5 -",   "A5 - - - - - - - F#5 - - - - - - -",
        "E5 - - - G5 - - - B5 - - - E6 - D6 -",   "C6 - - - B5 - - - G5 - - - E5 - - -",
        "A5 - - - C6 - - - E6 - - - C6 - A5 -",   "B5 - - - - - - - D#6 - - - F#6 - - -",
        ". . . . E6 - - - D6 - - - C6 - - -",     ". . . . D6 - - - C6 - - - A5 - - -",
        "B5 - - - - - - - G5 - - - E5 - - -",     ". . . . . . . . . . . . B4 - D5 -"};
    const double beat = 60.0 / 92.0;
    const int bars = static_cast<int>(kBars.size());
    Sequence song(92.0, bars);
    song.track("kick", reusing(in::kick(0.5))).hits("X......x..x.....", "G1", {.times = bars});
    song.track("snare", stoppable(in::snare(0.22))).hits("........X.......", "F3", {.times = bars}).volume(0.55);
    song.track("shaker", stoppable(in::hat(0.035)))
        .hits("xoxoxoxoxoxoxoxo", "C6", {.times = bars})
        .volume(0.16)
        .pan(-0.35);

    Track& bass = song.track("bass", reusing(in::bass(0.8))).volume(0.7);
    Track& arp = song.track("arpeggio", reusing(in::pluck(0.3))).volume(0.16).pan(0.35);
    Track& pad = song.track("pad", reusing(thinPad(0.6, 1.4, 120.0))).volume(0.24);
    for (int b = 0; b < bars; ++b) {
        const Bar& bar = kBars[static_cast<std::size_t>(b)];
        pulseBar(bass, 16.0 * b, midiNote(bar.root));
        rockingBar(arp, 16.0 * b, bar.chord);
        pad.chord(16.0 * b, bar.chord, 16.0);
    }

    Track& bells = song.track("bells", reusing(in::bell(0.9))).volume(0.3).pan(-0.1);
    for (std::size_t b = 0; b < kMelody.size(); ++b) bells.line(kMelody[b], {.at = 16.0 * static_cast<double>(b)});
    bells.effect(stoppable([beat](Sound& s) { pingPong(s, beat * 0.75, 0.4, 0.35); }));

    song.master(stoppable([](Sound& s) { reverb(s, 0.6, 0.5, 0.22); }));
    return song;
}

}  // namespace

void registerGameSounds() {
    registerLoop(Audio::BACKGROUND, brightDrive, kMusicPeak);
    registerLoop(Audio::BACKGROUND2, nightChase, kMusicPeak);
    registerClip(Audio::EFFECT_CLICK, buttonClick);
    registerClip(Audio::BALL_BREAK1, ballBreak);
    registerClip(Audio::BALL_BREAK2, ballHit);
    registerClip(Audio::BOSS, monsterRoar);
    registerClip(Audio::GUN_FIRE, gunFire);
    registerClip(Audio::REWARD, reward);
    registerClip(Audio::BOSS_DIE, bossDie);
    registerClip(Audio::BOMB, bomb);
    registerClip(Audio::ROCKET, rocket);
    registerClip(Audio::COIN_FLY, coinFly);
    registerClip(Audio::SUCCESS, success);
    registerClip(Audio::LEVEL_UP, levelUp);
    registerClip(Audio::COIN_COLLECT, coinCollect);
    registerClip(Audio::APPEAR, appear);
}

}  // namespace content::sound
