#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// A sound that is playing (or paused) right now, as a source reports it.
struct PlayingSound {
    std::uint64_t sourceId = 0;
    std::string sourceName;
    std::string clipName;
    float volume = 0.0f;  // final gain
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
};

}  // namespace engine
