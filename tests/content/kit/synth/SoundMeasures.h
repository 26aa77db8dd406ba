#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "content/kit/synth/Signal.h"

/// Measurements the sound tests take of rendered signals.
namespace sound_measures {

using content::kit::synth::framesIn;
using content::kit::synth::Signal;

/// Rising zero crossings between `fromSeconds` and `toSeconds`.
inline int risingCrossings(const Signal& s, double fromSeconds, double toSeconds) {
    int count = 0;
    const std::size_t end = std::min(s.size(), framesIn(toSeconds));
    for (std::size_t i = std::max<std::size_t>(framesIn(fromSeconds), 1); i < end; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++count;
    return count;
}

inline double rms(const Signal& s, double fromSeconds, double toSeconds) {
    const std::size_t begin = framesIn(fromSeconds);
    const std::size_t end = std::min(s.size(), framesIn(toSeconds));
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

/// The jump from the last sample back to the first, as a loop plays round.
inline float seamJump(const Signal& s) { return std::fabs(s[0] - s[s.size() - 1]); }

/// The size of sample-to-sample step that only `1 - quantile` of the steps inside exceed.
inline float stepQuantile(const Signal& s, double quantile) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    const auto k = static_cast<std::size_t>(quantile * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
    return steps[k];
}

}  // namespace sound_measures
