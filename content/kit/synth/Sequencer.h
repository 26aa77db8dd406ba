#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/kit/synth/Mixing.h"
#include "content/kit/synth/Signal.h"

namespace content::kit::synth {

/// One note for an instrument to play.
struct NoteOn {
    double frequency = 440.0;  // Hz
    double seconds = 0.1;      // how long the note is held; the sound may ring on past it
    float velocity = 1.0f;     // 0..1
    std::uint32_t seed = 1;    // differs from note to note, for instruments made of noise
};

/// Renders one note as a mono signal.
using Instrument = std::function<Signal(const NoteOn&)>;

/// Where a pattern goes on its track.
struct Placement {
    double at = 0.0;        // the step it starts on
    int times = 1;          // how often it repeats, back to back
    float velocity = 1.0f;  // scales every note of it
};

/// A line of notes for one instrument, on a grid of steps, with its own level, pan and effects.
class Track {
public:
    Track(std::string name, Instrument instrument);

    const std::string& name() const { return name_; }

    /// A note (a name such as "C#3") at `step`, held `lengthSteps`.
    Track& note(double step, std::string_view note, double lengthSteps = 1.0, float velocity = 1.0f);
    Track& note(double step, int midi, double lengthSteps = 1.0, float velocity = 1.0f);
    /// Several notes at once: names separated by spaces, e.g. "C4 E4 G4".
    Track& chord(double step, std::string_view notes, double lengthSteps, float velocity = 1.0f);
    /// One token per step, separated by spaces: a note name starts a note, "-" holds the one
    /// before a step longer, "." rests. "C2 - . C2 G1 - . ." is a bar of bass.
    Track& line(std::string_view tokens, Placement place = {});
    /// One character per step, all playing `note`: 'X' an accent, 'x' a hit, 'o' a ghost note,
    /// '.' a rest; spaces and '|' are only for the eye. "x...x...x...x..." is four on the floor.
    Track& hits(std::string_view pattern, std::string_view note = "C4", Placement place = {});

    Track& volume(double gain);
    /// -1 left .. 1 right.
    Track& pan(double position);
    /// Applied, in order, to the track's whole loop after the notes are placed.
    Track& effect(Effect effect);

private:
    friend class Sequence;
    struct Note {
        double step;
        double lengthSteps;
        int midi;
        float velocity;
    };

    std::string name_;
    Instrument instrument_;
    std::vector<Note> notes_;
    double volume_ = 1.0;
    double pan_ = 0.0;
    std::vector<Effect> effects_;
};

/// A music loop: a tempo, a length in bars, and tracks on a grid of steps. Renders to a loop
/// whose end runs into its start without a seam: notes ringing past the end carry on from the
/// start, and effects run as if the loop had been playing for a while.
class Sequence {
public:
    /// `bpm` beats a minute; `stepsPerBeat` 4 makes each step a sixteenth note in 4/4.
    Sequence(double bpm, int bars, int beatsPerBar = 4, int stepsPerBeat = 4);

    Track& track(std::string name, Instrument instrument);
    /// Applied, in order, to the mix of all tracks before it is limited.
    Sequence& master(Effect effect);

    int steps() const { return bars_ * beatsPerBar_ * stepsPerBeat_; }
    int stepsPerBar() const { return beatsPerBar_ * stepsPerBeat_; }
    double stepSeconds() const { return 60.0 / bpm_ / stepsPerBeat_; }
    double seconds() const { return steps() * stepSeconds(); }

    /// The loop, limited and normalised so its loudest sample is `peak`. Throws
    /// std::invalid_argument for a note that starts outside the loop.
    Sound render(double peak = 0.9) const;

private:
    Sound renderTrack(const Track& track, std::size_t trackIndex, std::size_t frames) const;

    double bpm_;
    int bars_;
    int beatsPerBar_;
    int stepsPerBeat_;
    std::deque<Track> tracks_;  // a deque, so the references track() hands out stay valid
    std::vector<Effect> master_;
};

}  // namespace content::kit::synth
