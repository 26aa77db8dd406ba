#pragma once
#include <cstdint>

#include "content/kit/synth/Envelope.h"
#include "content/kit/synth/Signal.h"

namespace content::kit::synth {

/// A small, fast generator of the kit's own: the same seed always gives the same sound.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);
    /// Uniform in [-1, 1).
    float next();

private:
    std::uint64_t state_;
};

enum class NoiseColor {
    White,  // flat: hiss, hats, the crack of a snare
    Pink,   // -3 dB per octave: rain, wind, softer washes
    Brown,  // -6 dB per octave: rumble, distant thunder
};

/// `seconds` of noise, peaking near ±1.
Signal noise(NoiseColor color, double seconds, std::uint32_t seed = 1);

/// White noise held for each cycle of `rateHz`: the grainy, pitched noise of old consoles'
/// explosions and engines. Sweep the rate down for a falling rumble.
Signal steppedNoise(const Envelope& rateHz, double seconds, std::uint32_t seed = 1);

}  // namespace content::kit::synth
