#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/storage/SettingsStore.h"

namespace testing_support {

/// Boots the real content headless: a temporary data dir with its settings store, a fixed seed,
/// a local clock that starts at a fixed moment and moves with game time, the content registered,
/// and one engine stepped at 1/60 s a frame.
class GameHarness : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr std::int64_t kStartTicks = 639'000'000'000'000'000;  // a fixed local moment

    void SetUp() override;
    void TearDown() override;

    /// Requests the scene and steps until it has loaded; fails the test if it does not.
    void loadScene(const std::string& name);
    void step(int frames = 1);
    void stepSeconds(double seconds);

    // The pointer, in screen pixels (origin bottom-left), applied at the next frame.
    void press(engine::Vec2 at);
    void move(engine::Vec2 to);
    void release(engine::Vec2 at);

    /// Draws the current state offscreen at the screen size and returns the picture.
    engine::Image screenshot();

    std::filesystem::path dataDir;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::Engine> world;
};

}  // namespace testing_support
