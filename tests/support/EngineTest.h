#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace testing_support {

/// A fresh engine per test, stepped at 60 frames per second of game time.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { world = std::make_unique<engine::Engine>(); }
    void TearDown() override { world.reset(); }
    /// A fresh engine in the middle of a test, for tables of cases.
    void restart() {
        world.reset();
        world = std::make_unique<engine::Engine>();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->runFrame(kFrame);
    }
    void stepSeconds(double seconds) {
        const double end = world->time().frameTime + seconds;
        while (world->time().frameTime + 0.5 * kFrame < end) world->runFrame(kFrame);
    }

    std::unique_ptr<engine::Engine> world;
};

}  // namespace testing_support
