/*
 * Generates seeded noise, either as coloured hiss or as random values held at a chosen rate. Each
 * call makes a fresh NoiseSource and draws from it in frame order, so the seed fixes the whole
 * result; pink and brown are filters run over the same white stream.
 */
#include "content/kit/synth/Noise.h"

#include <cmath>

namespace content::kit::synth {

NoiseSource::NoiseSource(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}

float NoiseSource::next() {
    // splitmix64: well mixed even for neighbouring seeds.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits give 0 to 2^24 - 1; dividing by 2^23 and taking 1 away maps them to -1 up to
    // 1 - 2^-23. A float holds these values exactly, so rounding cannot reach 1.
    return static_cast<float>(static_cast<double>(z >> 40) / static_cast<double>(1ull << 23) - 1.0);
}

namespace {

void pinkInto(Signal& out, NoiseSource& source) {
    // Paul Kellet's economical pink filter over white noise.
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double w = source.next();
        b0 = 0.99886 * b0 + w * 0.0555179;
        b1 = 0.99332 * b1 + w * 0.0750759;
        b2 = 0.96900 * b2 + w * 0.1538520;
        b3 = 0.86650 * b3 + w * 0.3104856;
        b4 = 0.55000 * b4 + w * 0.5329522;
        b5 = -0.7616 * b5 - w * 0.0168980;
        out[i] = static_cast<float>((b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.13);
        // Written after the output, so b6 adds the previous frame's white sample to the sum.
        b6 = w * 0.115926;
    }
}

void brownInto(Signal& out, NoiseSource& source) {
    double level = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        level = 0.998 * level + 0.06 * source.next();  // the leak keeps it from wandering off
        out[i] = static_cast<float>(level * 0.42);
    }
}

}  // namespace

Signal noise(NoiseColor color, double seconds, std::uint32_t seed) {
    Signal out = Signal::silence(seconds);
    NoiseSource source(seed);
    switch (color) {
        case NoiseColor::White:
            for (std::size_t i = 0; i < out.size(); ++i) out[i] = source.next();
            break;
        case NoiseColor::Pink: pinkInto(out, source); break;
        case NoiseColor::Brown: brownInto(out, source); break;
    }
    return out;
}

Signal steppedNoise(const Envelope& rateHz, double seconds, std::uint32_t seed) {
    Signal out = Signal::silence(seconds);
    const std::vector<float> rate = rateHz.render(out.size());
    NoiseSource source(seed);
    // Starting at a full cycle makes frame 0 draw a value instead of holding the initial 0.
    double phase = 1.0;
    float held = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (phase >= 1.0) {
            held = source.next();
            // Keeping the fraction makes the holds average out to the rate: at 0.375 cycles per
            // frame they last 3, 3 and 2 frames, three cycles in eight.
            phase -= std::floor(phase);
        }
        out[i] = held;
        phase += std::fabs(rate[i]) / kSampleRate;
    }
    return out;
}

}  // namespace content::kit::synth
