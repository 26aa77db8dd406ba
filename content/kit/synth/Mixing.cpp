#include "content/kit/synth/Mixing.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace content::kit::synth {
namespace {

constexpr double kLookAheadSeconds = 0.002;
constexpr double kLoopPreRollSeconds = 6.0;  // long enough for echoes and reverb tails to settle

/// For each frame, the smallest value in [i, i + window).
std::vector<float> minimumAhead(const std::vector<float>& v, std::size_t window) {
    std::vector<float> out(v.size());
    std::deque<std::size_t> candidates;  // indices with increasing values
    for (std::size_t k = v.size(); k-- > 0;) {
        while (!candidates.empty() && v[candidates.back()] >= v[k]) candidates.pop_back();
        candidates.push_back(k);
        while (candidates.front() >= k + window) candidates.pop_front();
        out[k] = v[candidates.front()];
    }
    return out;
}

}  // namespace

Signal& normalise(Signal& signal, double peak) {
    if (const float p = signal.peak(); p > 0.0f) signal.gain(peak / p);
    return signal;
}

Sound& normalise(Sound& sound, double peak) {
    if (const float p = sound.peak(); p > 0.0f) sound.gain(peak / p);
    return sound;
}

Sound& limit(Sound& sound, double ceiling, double releaseSeconds) {
    const std::size_t n = sound.size();
    const auto top = static_cast<float>(ceiling);
    // The gain each frame needs on its own.
    std::vector<float> gain(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float level = std::max(std::fabs(sound.left()[i]), std::fabs(sound.right()[i]));
        if (level > top) gain[i] = top / level;
    }
    // Down ahead of every peak, up slowly after it.
    const std::size_t window = std::max<std::size_t>(framesIn(kLookAheadSeconds), 1);
    gain = minimumAhead(gain, window);
    const double recover = 1.0 - std::exp(-1.0 / std::max(1.0, releaseSeconds * kSampleRate));
    for (std::size_t i = 1; i < n; ++i)
        gain[i] = std::min(gain[i], static_cast<float>(gain[i - 1] + (1.0 - gain[i - 1]) * recover));
    // A moving average over the look-ahead window turns steps into ramps. Every frame in the
    // window before a peak already holds the peak's gain or less, so the average does too.
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += gain[i];
        if (i >= window) sum -= gain[i - window];
        // Before the start, the first frame's gain stands in.
        const double before = i + 1 >= window ? 0.0 : static_cast<double>(window - i - 1) * gain[0];
        const double smoothed = (sum + before) / static_cast<double>(window);
        const auto g = static_cast<float>(std::min<double>(smoothed, 1.0));
        sound.left()[i] *= g;
        sound.right()[i] *= g;
    }
    return sound;
}

void processAsLoop(Sound& loop, const Effect& effect) {
    const std::size_t n = loop.size();
    if (n == 0) return;
    // The effect hears the loop's last few seconds first (repeating a short loop as often as it
    // takes), so by the loop's first frame it is in the state it would be in going round.
    const std::size_t preRoll = framesIn(kLoopPreRollSeconds);
    Sound played;
    played.resize(preRoll + n);
    for (int c = 0; c < 2; ++c) {
        const Signal& from = loop.channel(c);
        Signal& to = played.channel(c);
        std::size_t at = (n - preRoll % n) % n;
        for (std::size_t i = 0; i < preRoll + n; ++i) {
            to[i] = from[at];
            if (++at == n) at = 0;
        }
    }
    effect(played);
    played.resize(preRoll + n);
    for (int c = 0; c < 2; ++c) std::copy_n(played.channel(c).data() + preRoll, n, loop.channel(c).data());
}

void addWrapped(Signal& loop, const Signal& piece, std::size_t frame, double factor) {
    const std::size_t n = loop.size();
    if (n == 0) return;
    const auto f = static_cast<float>(factor);
    std::size_t at = frame % n;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        loop[at] += piece[i] * f;
        if (++at == n) at = 0;
    }
}

}  // namespace content::kit::synth

