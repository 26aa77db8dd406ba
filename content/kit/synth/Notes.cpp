/*
 * Parses note names from left to right into MIDI numbers, rejecting bad text by exception at the
 * first rule it breaks, and turns numbers into equal-tempered frequencies.
 */
#include "content/kit/synth/Notes.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace content::kit::synth {
namespace {

[[noreturn]] void badNote(std::string_view name, const char* why) {
    throw std::invalid_argument("'" + std::string(name) + "' is not a note name (" + why + ")");
}

int letterSemitone(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

}  // namespace

int midiNote(std::string_view name) {
    if (name.empty()) badNote(name, "empty");
    int semitone = letterSemitone(name[0]);
    if (semitone < 0) badNote(name, "the letter must be A to G");
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
    const bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    // The length test comes first, so name[i] is not read past the end for text such as "C" or
    // "C-".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') badNote(name, "the octave must be one digit, or -1");
    const int octave = negative ? -(name[i] - '0') : name[i] - '0';
    if (negative && octave != -1) badNote(name, "the lowest octave is -1");
    // Accidentals may carry a note out of its letter's octave: "Bb3" is 4 * 12 + 10 = 58, while
    // "Cb4" is 5 * 12 - 1 = 59, the same as "B3".
    const int midi = (octave + 1) * 12 + semitone;
    if (midi < 0 || midi > 127) badNote(name, "outside the MIDI range");
    return midi;
}

double noteFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

}  // namespace content::kit::synth
