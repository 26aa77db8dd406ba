/*
 * Sets up a headless game for a test and takes it down again: a temporary folder, process-wide
 * services pointed at it, the content, and an engine that moves only when stepped. The settings
 * store, analytics folder and clock source are global, so TearDown() withdraws them before the
 * objects and the folder behind them go.
 */
#include "tests/support/GameHarness.h"

#include <cstdlib>

#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "sdk/analytics/Analytics.h"

namespace testing_support {

void GameHarness::SetUp() {
    // mkdtemp() fills in the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/quenvale-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    dataDir = made;
    store = std::make_unique<engine::SettingsStore>(dataDir);
    // Only a raw pointer is handed over; the fixture keeps ownership and must clear it before the
    // store is destroyed.
    engine::SettingsStore::setProcessStore(store.get());
    sdk::analytics::Analytics::configure(dataDir);
    engine::Random::seed(1234);
    engine::Screen::setSize(720, 1280);
    content::registerAll();
    world = std::make_unique<engine::Engine>();
    // The source reads the engine's frame time at each call, so local time stands still between
    // frames.
    engine::LocalClock::setSource([this] { return engine::advanceTicks(kStartTicks, world->time().frameTime); });
}

void GameHarness::TearDown() {
    world.reset();
    engine::LocalClock::resetSource();
    engine::SettingsStore::setProcessStore(nullptr);
    sdk::analytics::Analytics::configure({});
    store.reset();
    // With an error code remove_all() does not throw, so a failed clean-up does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void GameHarness::loadScene(const std::string& name) {
    auto load = world->loadSceneAsync(name);
    // Loading needs frames to progress; ten is the limit before the assertions below fail.
    for (int i = 0; i < 10 && !load->isDone(); ++i) step();
    ASSERT_TRUE(load->isDone()) << name;
    ASSERT_FALSE(load->failed()) << name;
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) world->runFrame(kFrame);
}

void GameHarness::stepSeconds(double seconds) {
    const double end = world->time().frameTime + seconds;
    while (world->time().frameTime + 0.5 * kFrame < end) world->runFrame(kFrame);
}

void GameHarness::press(engine::Vec2 at) { engine::Input::current().press(at); }
void GameHarness::move(engine::Vec2 to) { engine::Input::current().move(to); }
void GameHarness::release(engine::Vec2 at) { engine::Input::current().release(at); }

engine::Image GameHarness::screenshot() {
    // Draws without running a frame, so no game time passes.
    auto& renderer = world->service<engine::RenderSystem>();
    renderer.setBackend(engine::SdlRenderBackend::offscreen(engine::Screen::width(), engine::Screen::height()));
    renderer.renderFrame();
    engine::Image pixels;
    EXPECT_TRUE(renderer.backend()->readPixels(pixels));
    renderer.setBackend(std::make_unique<engine::NullRenderBackend>());
    return pixels;
}

}  // namespace testing_support
