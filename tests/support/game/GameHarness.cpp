#include "tests/support/game/GameHarness.h"

#include <cstdlib>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

namespace testing_support {

quenvale::GameStartupConfig GameHarness::startupConfig() const {
    quenvale::GameStartupConfig config;
    config.engine.seed = kSeed;
    config.engine.folders.data = dataDir;
    config.engine.clock = engine::StartupConfig::clockStartingAt(kStartTicks);
    config.analyticsFolder = dataDir;
    return config;
}

void GameHarness::SetUp() {
    char pattern[] = "/tmp/quenvale-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    dataDir = made;
    content::registerAll();
    startup = std::make_unique<quenvale::GameStartup>(startupConfig());
    world = &startup->engine();
    store = world->settings();
}

void GameHarness::TearDown() {
    store = nullptr;
    world = nullptr;
    startup.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void GameHarness::loadScene(const std::string& name) {
    auto load = world->loadSceneAsync(name);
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
    auto& renderer = world->service<engine::RenderSystem>();
    renderer.setBackend(engine::SdlRenderBackend::offscreen(engine::Screen::width(), engine::Screen::height()));
    renderer.renderFrame();
    engine::Image pixels;
    EXPECT_TRUE(renderer.backend()->readPixels(pixels));
    renderer.setBackend(std::make_unique<engine::NullRenderBackend>());
    return pixels;
}

}  // namespace testing_support
