#pragma once
#include <string_view>

namespace content::kit::synth {

/// The MIDI number of a note name: a letter A-G, any sharps ('#') or flats ('b'), and an octave
/// from -1 to 9, e.g. "C4" = 60 (middle C), "A4" = 69, "F#2", "Bb3". Anything else, or a note
/// outside 0..127, throws std::invalid_argument naming the text.
int midiNote(std::string_view name);

/// Equal temperament with A4 at 440 Hz.
double noteFrequency(int midi);
inline double noteFrequency(std::string_view name) { return noteFrequency(midiNote(name)); }

}  // namespace content::kit::synth
