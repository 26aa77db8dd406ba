/*
 * Alters signals frame by frame, in place except for pan, which copies a mono signal into two
 * channels. The echoes and the reverb share one circular buffer type, whose slot has to be read
 * before it is written in each frame. Delay lines live for a single call, so no tail carries into
 * the next one. Echoes and reverb are added over the full dry signal, so levels can rise.
 */
#include "content/kit/synth/Processing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::kit::synth {
namespace {

/// A circular delay line of a fixed length.
class DelayLine {
public:
    explicit DelayLine(std::size_t length) : buffer_(std::max<std::size_t>(length, 1), 0.0f) {}
    // Gives the slot that the coming write will replace, filled exactly one buffer length ago, or
    // 0 while the line is still filling.
    float read() const { return buffer_[at_]; }
    void write(float value) {
        buffer_[at_] = value;
        if (++at_ == buffer_.size()) at_ = 0;
    }

private:
    std::vector<float> buffer_;
    std::size_t at_ = 0;
};

/// A feedback comb with a low pass in its loop, the body of the reverb.
class DampedComb {
public:
    DampedComb(std::size_t length, double feedback, double damping)
        : line_(length), feedback_(static_cast<float>(feedback)), damping_(static_cast<float>(damping)) {}
    float process(float in) {
        const float out = line_.read();
        // A one-pole average: more damping leans on the previous value and dulls the highs on each
        // trip round the loop. A steady level passes unchanged, so feedback alone sets how fast
        // the lows fade.
        stored_ = out * (1.0f - damping_) + stored_ * damping_;
        line_.write(in + stored_ * feedback_);
        return out;
    }

private:
    DelayLine line_;
    float feedback_;
    float damping_;
    float stored_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : line_(length) {}
    float process(float in) {
        const float delayed = line_.read();
        line_.write(in + delayed * 0.5f);
        // A single 1 comes out as -1 at once, then 1 after one length, 0.5 after two and 0.25
        // after three, thickening the echoes.
        return delayed - in;
    }

private:
    DelayLine line_;
};

void reverbChannel(Signal& s, double size, double damping, double wet, std::size_t spread) {
    // Freeverb's tunings, in samples at 44.1 kHz.
    constexpr std::array<std::size_t, 4> kCombs = {1116, 1277, 1422, 1617};
    constexpr std::array<std::size_t, 2> kAllPasses = {556, 341};
    // Size moves the feedback from 0.7 to 0.98, short of the 1.0 at which the combs would not die
    // away.
    const double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    const double damp = 0.4 * std::clamp(damping, 0.0, 1.0);
    std::vector<DampedComb> combs;
    for (std::size_t length : kCombs) combs.emplace_back(length + spread, feedback, damp);
    std::vector<AllPass> allPasses;
    for (std::size_t length : kAllPasses) allPasses.emplace_back(length + spread);
    const auto wetGain = static_cast<float>(std::clamp(wet, 0.0, 1.0) * 0.25);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float in = s[i] * 0.5f;
        float out = 0.0f;
        for (DampedComb& c : combs) out += c.process(in);
        for (AllPass& a : allPasses) out = a.process(out);
        s[i] += out * wetGain;
    }
}

}  // namespace

Signal& distort(Signal& signal, double drive) {
    const double d = std::max(drive, 1e-3);
    // Dividing by tanh(d) keeps an input of 1 at 1 while lifting quieter ones: at drive 1.6, 0.1
    // becomes about 0.17. The floor on d avoids a division by zero at drive 0.
    const double norm = 1.0 / std::tanh(d);
    for (std::size_t i = 0; i < signal.size(); ++i) signal[i] = static_cast<float>(std::tanh(d * signal[i]) * norm);
    return signal;
}

Sound& distort(Sound& sound, double drive) {
    distort(sound.left(), drive);
    distort(sound.right(), drive);
    return sound;
}

Signal& bitcrush(Signal& signal, int bits, int holdFrames) {
    // Steps on each side of zero: 8 bits give 128, and 1 bit gives 1, leaving -1, 0 and 1 for
    // full-range input.
    const double levels = std::exp2(std::clamp(bits, 1, 16) - 1);
    const auto hold = static_cast<std::size_t>(std::max(holdFrames, 1));
    float held = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (i % hold == 0) held = static_cast<float>(std::round(signal[i] * levels) / levels);
        signal[i] = held;
    }
    return signal;
}

Signal& echo(Signal& signal, double delaySeconds, double feedback, double wet) {
    DelayLine line(framesIn(delaySeconds));
    const auto fb = static_cast<float>(std::clamp(feedback, 0.0, 0.95));
    const auto w = static_cast<float>(std::clamp(wet, 0.0, 1.0));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float delayed = line.read();
        // The line takes the dry sample before the wet part is mixed in, so wet sets loudness
        // alone. With feedback 0.35 and wet 0.3, repeats of a 1 come at 0.3, 0.105 and about
        // 0.037.
        line.write(signal[i] + delayed * fb);
        signal[i] += delayed * w;
    }
    return signal;
}

Sound& echo(Sound& sound, double delaySeconds, double feedback, double wet) {
    echo(sound.left(), delaySeconds, feedback, wet);
    echo(sound.right(), delaySeconds, feedback, wet);
    return sound;
}

Sound& pingPong(Sound& sound, double delaySeconds, double feedback, double wet) {
    DelayLine rightLine(framesIn(delaySeconds));
    DelayLine leftLine(framesIn(delaySeconds));
    const auto fb = static_cast<float>(std::clamp(feedback, 0.0, 0.95));
    const auto w = static_cast<float>(std::clamp(wet, 0.0, 1.0));
    Signal& l = sound.left();
    Signal& r = sound.right();
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float rightTap = rightLine.read();
        const float leftTap = leftLine.read();
        // The first repeat is heard on the right; each one after crosses to the other side.
        rightLine.write(0.5f * (l[i] + r[i]) + leftTap * fb);
        // New input enters through the right line alone, so the left side first sounds after two
        // delays.
        leftLine.write(rightTap * fb);
        l[i] += leftTap * w;
        r[i] += rightTap * w;
    }
    return sound;
}

Sound& reverb(Sound& sound, double size, double damping, double wet) {
    reverbChannel(sound.left(), size, damping, wet, 0);
    reverbChannel(sound.right(), size, damping, wet, 23);  // detuned a little for width
    return sound;
}

Sound pan(const Signal& mono, double position) {
    const double p = std::clamp(position, -1.0, 1.0);
    Signal left = mono;
    Signal right = mono;
    // The near side stays at full level and the far side drops: -0.25 gives 1 on the left and 0.75
    // on the right.
    left.gain(std::min(1.0, 1.0 - p));
    right.gain(std::min(1.0, 1.0 + p));
    return Sound(std::move(left), std::move(right));
}

}  // namespace content::kit::synth
