#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/StartupConfig.h"

namespace testing_support {

/// A fresh engine per test, stepped at 60 frames per second of game time, started from
/// startupConfig() (the defaults: 720 x 1280, recording audio, nothing drawn, no store).
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    virtual engine::StartupConfig startupConfig() const { return {}; }

    void SetUp() override { world = std::make_unique<engine::Engine>(startupConfig()); }
    void TearDown() override { world.reset(); }
    /// A fresh engine in the middle of a test, for tables of cases.
    void restart() {
        world.reset();
        world = std::make_unique<engine::Engine>(startupConfig());
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->runFrame(kFrame);
    }
    /// Stops early while a foreground holds the screen, as no game time passes then.
    void stepSeconds(double seconds) {
        const double end = world->time().frameTime + seconds;
        while (world->time().frameTime + 0.5 * kFrame < end && !world->framesSuspended()) world->runFrame(kFrame);
    }

    std::unique_ptr<engine::Engine> world;
};

}  // namespace testing_support
