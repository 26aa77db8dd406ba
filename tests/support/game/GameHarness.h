#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/GameStartup.h"
#include "sdk/adnetwork/AdNetwork.h"

namespace testing_support {

/// The size of a picture written for a person to look at.
struct ShotSize {
    int width;
    int height;
};

/// Boots the real content headless as a run of the game: a temporary data dir with its settings
/// store and analytics, a fixed seed, a local clock that starts at a fixed moment and moves with
/// game time, a fresh saved record, the content registered, and one engine stepped at 1/60 s a
/// frame.
class GameHarness : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr std::int64_t kStartTicks = 639'000'000'000'000'000;  // a fixed local moment
    static constexpr std::uint64_t kSeed = 1234;

    void SetUp() override;
    void TearDown() override;
    /// The run SetUp starts; a fixture may override it (for another screen, say).
    virtual quenvale::GameStartupConfig startupConfig() const;

    /// Requests the scene and steps until it has loaded; fails the test if it does not.
    void loadScene(const std::string& name);
    void step(int frames = 1);
    /// Steps until `seconds` of game time have passed, or until a foreground (an ad) holds the
    /// screen, as no game time passes then.
    void stepSeconds(double seconds);
    /// Plays the ad on screen to its end and presses its close button through the pointer, then
    /// steps into the frame in which the game resumes; false when no ad shows or it does not close.
    bool watchAdToTheEnd();

    // The pointer, in screen pixels (origin bottom-left), applied at the next frame.
    void press(engine::Vec2 at);
    void move(engine::Vec2 to);
    void release(engine::Vec2 at);
    /// A press and a release at `at`, a frame each.
    void tap(engine::Vec2 at);
    /// The same in the middle of a UI object.
    void tap(const engine::Component& ui);
    /// The centre of a UI object in screen pixels.
    static engine::Vec2 centreOf(const engine::Component& ui);

    /// Everything the analytics layer has written to the data dir so far; empty when nothing.
    std::string analyticsText() const;

    /// Draws the current state offscreen at the screen size and returns the picture.
    engine::Image screenshot();

    /// `config` with the game shown in an output of `size`: the screen is its centred 9:16 area.
    static quenvale::GameStartupConfig inOutput(quenvale::GameStartupConfig config, ShotSize size);
    /// Runs one frame drawn offscreen at `size` (a frame under an ad draws only the ad) and writes
    /// it to folder/<name>-<width>x<height>.png.
    void writeShot(ShotSize size, const std::filesystem::path& folder, const std::string& name);

    /// How the ad network answers in this fixture's runs; set them before SetUp (in the
    /// fixture's constructor). On the wall clock the network delivers on its own thread while
    /// the frames go on (for concurrency tests).
    sdk::adnetwork::FillMode adsMode = sdk::adnetwork::FillMode::Fill;
    bool adsDeliverOnFrames = true;

    std::filesystem::path dataDir;
    std::unique_ptr<quenvale::GameStartup> startup;
    engine::Engine* world = nullptr;         // its engine
    engine::SettingsStore* store = nullptr;  // its settings store
};

}  // namespace testing_support
