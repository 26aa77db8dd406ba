/*
 * Turns note names and step patterns into a seamless stereo music loop. Track methods only record
 * notes, measured in steps; no sound is made until Sequence::render() converts steps to frames at
 * the tempo, plays each note through its track's instrument and mixes the tracks. A track does not
 * know the loop's length, so a note outside the loop is found when rendering, while an unknown
 * drum character or a stray "-" throws as soon as the pattern is added.
 */
#include "content/kit/synth/Sequencer.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "content/kit/synth/Notes.h"
#include "content/kit/synth/Processing.h"

namespace content::kit::synth {
namespace {

// The views point into the given text, which must outlive them. A run of whitespace counts as one
// gap, so " C4  E4 " gives two words and a blank text gives none.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Trailing whitespace brings i to the end with no word after it; this test keeps an empty
        // word out.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// hits() takes out rests, spaces and bars first, so what reaches the default case is a character
// the pattern language does not have.
float hitVelocity(char c, std::string_view pattern) {
    switch (c) {
        case 'X': return 1.0f;
        case 'x': return 0.8f;
        case 'o': return 0.45f;
        default:
            throw std::invalid_argument("drum pattern '" + std::string(pattern) + "': '" + std::string(1, c) +
                                        "' is not one of X x o . | or a space");
    }
}

// Depends on nothing but the two indices, so a sequence gets the same seeds at each render, and
// the same note number on two tracks gets different ones. Without the + 1, the first note of the
// first track would have seed 0.
std::uint32_t noteSeed(std::size_t track, std::size_t note) {
    return static_cast<std::uint32_t>((track + 1) * 0x9E3779B1u) ^ static_cast<std::uint32_t>(note * 0x85EBCA77u);
}

}  // namespace

Track::Track(std::string name, Instrument instrument) : name_(std::move(name)), instrument_(std::move(instrument)) {}

Track& Track::note(double step, std::string_view name, double lengthSteps, float velocity) {
    return note(step, midiNote(name), lengthSteps, velocity);
}

Track& Track::note(double step, int midi, double lengthSteps, float velocity) {
    // The negated comparison also refuses a NaN length. A negative step passes here and is refused
    // by renderTrack().
    if (!std::isfinite(step) || !(lengthSteps > 0.0) || !std::isfinite(lengthSteps))
        throw std::invalid_argument("track '" + name_ + "': a note at step " + std::to_string(step) + " lasting " +
                                    std::to_string(lengthSteps) + " steps");
    notes_.push_back({step, lengthSteps, midi, velocity});
    return *this;
}

Track& Track::chord(double step, std::string_view notes, double lengthSteps, float velocity) {
    for (std::string_view name : splitWords(notes)) note(step, name, lengthSteps, velocity);
    return *this;
}

Track& Track::line(std::string_view tokens, Placement place) {
    const std::vector<std::string_view> words = splitWords(tokens);
    for (int round = 0; round < place.times; ++round) {
        // Each word takes one step, so four words placed at step 16 start there in the first round
        // and at step 20 in the second.
        const double start = place.at + static_cast<double>(round) * static_cast<double>(words.size());
        // Cleared for each round, so a "-" can only lengthen a note that this round has placed.
        bool holding = false;  // the last note may still grow
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view w = words[i];
            if (w == "-") {
                if (!holding)
                    throw std::invalid_argument("track '" + name_ + "': '-' at token " + std::to_string(i + 1) +
                                                " of \"" + std::string(tokens) + "\" holds no note");
                // The last note is the one this round placed last: "C2 - -" adds one note and
                // grows it from 1 to 3 steps.
                notes_.back().lengthSteps += 1.0;
            } else if (w == ".") {
                holding = false;
            } else {
                note(start + static_cast<double>(i), w, 1.0, place.velocity);
                holding = true;
            }
        }
    }
    return *this;
}

Track& Track::hits(std::string_view pattern, std::string_view noteName, Placement place) {
    const int midi = midiNote(noteName);
    // The whole pattern is read before a note is placed, so a bad character leaves the track as it
    // was.
    std::vector<float> steps;  // velocity per step, 0 for a rest
    for (char c : pattern) {
        // These take up no step: "x.x. | x.x." is eight steps long.
        if (c == ' ' || c == '|') continue;
        steps.push_back(c == '.' ? 0.0f : hitVelocity(c, pattern));
    }
    for (int round = 0; round < place.times; ++round)
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i] > 0.0f)
                note(place.at + static_cast<double>(round * static_cast<int>(steps.size()) + static_cast<int>(i)), midi,
                     1.0, steps[i] * place.velocity);
    return *this;
}

Track& Track::volume(double gain) {
    volume_ = gain;
    return *this;
}

Track& Track::pan(double position) {
    pan_ = position;
    return *this;
}

Track& Track::effect(Effect effect) {
    effects_.push_back(std::move(effect));
    return *this;
}

Sequence::Sequence(double bpm, int bars, int beatsPerBar, int stepsPerBeat)
    : bpm_(bpm), bars_(bars), beatsPerBar_(beatsPerBar), stepsPerBeat_(stepsPerBeat) {
    if (!(bpm > 0.0) || !std::isfinite(bpm) || bars < 1 || beatsPerBar < 1 || stepsPerBeat < 1)
        throw std::invalid_argument("a sequence needs a tempo above 0 and at least one bar, beat and step; got " +
                                    std::to_string(bpm) + " bpm, " + std::to_string(bars) + " bars of " +
                                    std::to_string(beatsPerBar) + " beats of " + std::to_string(stepsPerBeat) +
                                    " steps");
}

Track& Sequence::track(std::string name, Instrument instrument) {
    return tracks_.emplace_back(std::move(name), std::move(instrument));
}

Sequence& Sequence::master(Effect effect) {
    master_.push_back(std::move(effect));
    return *this;
}

// The track starts as silence of the loop's exact length. Notes are added with wrapping, so a tail
// that passes the end sounds at the start.
Sound Sequence::renderTrack(const Track& track, std::size_t trackIndex, std::size_t frames) const {
    Signal line(frames);
    for (std::size_t n = 0; n < track.notes_.size(); ++n) {
        const Track::Note& note = track.notes_[n];
        // A step equal to steps() is already outside: a 64-step loop takes notes from 0 up to, but
        // not at, 64.
        if (note.step < 0.0 || note.step >= steps())
            throw std::invalid_argument("track '" + track.name_ + "': a note at step " + std::to_string(note.step) +
                                        " starts outside the " + std::to_string(steps()) + "-step loop");
        // Steps become seconds here: at 120 bpm with 4 steps per beat a step lasts 0.125 s, so a
        // note of 2 steps is held for 0.25 s.
        const NoteOn on{noteFrequency(note.midi), note.lengthSteps * stepSeconds(), note.velocity,
                        noteSeed(trackIndex, n)};
        // Each start is rounded from its own step and not added up from the one before, so
        // rounding errors do not build up along the loop.
        const auto frame = static_cast<std::size_t>(std::llround(note.step * stepSeconds() * kSampleRate));
        addWrapped(line, track.instrument_(on), frame);
    }
    // Volume and pan come before the effects, so what an effect adds follows the track's level and
    // position.
    line.gain(track.volume_);
    Sound sound = content::kit::synth::pan(line, track.pan_);
    for (const Effect& effect : track.effects_) processAsLoop(sound, effect);
    return sound;
}

Sound Sequence::render(double peak) const {
    // Rounded once and shared by the tracks, so they line up frame for frame in the mix.
    const std::size_t frames = framesIn(seconds());
    Sound mix;
    mix.resize(frames);
    for (std::size_t t = 0; t < tracks_.size(); ++t) mix.add(renderTrack(tracks_[t], t, frames));
    for (const Effect& effect : master_) processAsLoop(mix, effect);
    // Limiting comes before normalising, so that a few loud peaks do not hold down the level of
    // the whole loop.
    processAsLoop(mix, [peak](Sound& s) { limit(s, peak); });
    return normalise(mix, peak);
}

}  // namespace content::kit::synth
