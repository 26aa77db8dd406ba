#pragma once
#include <cstdint>

namespace engine {

/// Frame timing of the running engine. Values are game seconds.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    /// Seconds since the previous frame (capped at kMaxDeltaTime); kFixedDeltaTime inside FixedUpdate.
    static float deltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    /// Game time at the start of this frame (or of the current fixed step inside FixedUpdate).
    static double time();
    static float timeF() { return static_cast<float>(time()); }
    /// Frames begun so far; the first frame is frame 1.
    static std::int64_t frameCount();
    /// Frame rate the window keeps to, whatever the display's refresh rate (not positive: 60).
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

struct TimeState {
    float deltaTime = 0.0f;
    float frameDeltaTime = 0.0f;
    double time = 0.0;
    double frameTime = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

}  // namespace engine
