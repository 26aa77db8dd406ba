/*
 * Runs the game for a test from a single configuration: startupConfig() describes the run, SetUp()
 * starts it, and the test then moves it on frame by frame. GameStartup owns the engine, while
 * world and store are borrowed pointers into it. Pointer calls only hand events to the input, and
 * a later step makes the game see them. Ads and pictures have helpers of their own, since a
 * showing ad suspends game time and nothing is drawn until a drawing backend is put in.
 */
#include "tests/support/game/GameHarness.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Viewport.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

quenvale::GameStartupConfig GameHarness::startupConfig() const {
    quenvale::GameStartupConfig config;
    config.engine.seed = kSeed;
    // Reads dataDir, so this must not be called before SetUp() has made the folder.
    config.engine.folders.data = dataDir;
    config.engine.clock = engine::StartupConfig::clockStartingAt(kStartTicks);
    config.analyticsFolder = dataDir;
    config.ads.mode = adsMode;
    config.ads.deliverOnFrames = adsDeliverOnFrames;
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
    // Both pointers lead into what startup owns, so they are cleared before it is destroyed.
    store = nullptr;
    world = nullptr;
    startup.reset();
    std::error_code ec;
    // Comes after the game is gone, so nothing it writes while shutting down is left in a folder
    // already removed.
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
    while (world->time().frameTime + 0.5 * kFrame < end && !world->framesSuspended()) world->runFrame(kFrame);
}

bool GameHarness::watchAdToTheEnd() {
    auto& network = sdk::adnetwork::AdNetwork::current();
    const double longest = std::max(network.config().timing.rewardedSeconds, network.config().timing.interstitialSkipSeconds);
    // A limit in frames, since game time stands still under an ad. With lengths of 15 s and 5 s it
    // is 899 + 60 = 959: the division falls just short of 900 and is cut down, and the extra 60
    // more than make up for it.
    const int framesToWait = static_cast<int>(longest / kFrame) + 60;
    for (int i = 0; i < framesToWait && network.showing() && !network.showing()->closeButton(); ++i) step();
    // Asked for again, because the steps above may have ended the ad and left an older pointer
    // dangling.
    const sdk::adnetwork::AdOverlay* ad = network.showing();
    if (!ad || !ad->closeButton()) return false;
    // Copied out while the ad still exists; the steps below are meant to close it.
    const engine::Vec2 close = *ad->closeButton();
    press(close);
    release(close);
    step(2);  // the frame that closes it, then the game's
    // Both must hold: the ad is gone and the engine runs game frames again.
    return !network.showing() && !world->framesSuspended();
}

void GameHarness::press(engine::Vec2 at) { engine::Input::current().press(at); }
void GameHarness::move(engine::Vec2 to) { engine::Input::current().move(to); }
void GameHarness::release(engine::Vec2 at) { engine::Input::current().release(at); }

void GameHarness::tap(engine::Vec2 at) {
    press(at);
    // Without a step here, press and release would reach the game in the same frame.
    step();
    release(at);
    step();
}

void GameHarness::tap(const engine::Component& ui) { tap(centreOf(ui)); }

engine::Vec2 GameHarness::centreOf(const engine::Component& ui) {
    const auto corners = engine::RectTransform::of(ui.gameObject()).worldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle even of a rotated
    // rectangle: (100, 200) and (300, 260) give (200, 230).
    return (corners[0] + corners[2]) * 0.5f;
}

engine::Image GameHarness::screenshot() {
    auto& renderer = world->service<engine::RenderSystem>();
    renderer.setBackend(engine::SdlRenderBackend::offscreen(engine::Screen::width(), engine::Screen::height()));
    renderer.renderFrame();
    engine::Image pixels;
    EXPECT_TRUE(renderer.backend()->readPixels(pixels));
    // Back to a backend that draws nothing, so later steps do not go on rendering.
    renderer.setBackend(std::make_unique<engine::NullRenderBackend>());
    return pixels;
}

quenvale::GameStartupConfig GameHarness::inOutput(quenvale::GameStartupConfig config, ShotSize size) {
    const engine::RectInt area = engine::portraitArea(size.width, size.height);
    // Only the size of the area is taken over; the screen has its own origin, so the offset within
    // the output is dropped.
    config.engine.screen = {area.w, area.h};
    config.engine.output = engine::ScreenSize{size.width, size.height};
    return config;
}

void GameHarness::writeShot(ShotSize size, const std::filesystem::path& folder, const std::string& name) {
    auto& renderer = world->service<engine::RenderSystem>();
    renderer.setBackend(
        engine::SdlRenderBackend::offscreen(size.width, size.height, engine::Screen::width(), engine::Screen::height()));
    // Unlike screenshot(), this runs a real frame to get the picture drawn, so the game moves on
    // by one step unless an ad holds it.
    step();
    engine::Image pixels;
    ASSERT_TRUE(renderer.backend()->readPixels(pixels));
    renderer.setBackend(std::make_unique<engine::NullRenderBackend>());
    const std::string file =
        (folder / (name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png")).string();
    std::string error;
    EXPECT_TRUE(engine::writePng(pixels, file, error)) << error;
}

std::string GameHarness::analyticsText() const {
    std::ifstream in(dataDir / "analytics.jsonl", std::ios::binary);
    std::ostringstream text;
    // When the file does not exist the stream is in a failed state and nothing is copied, which
    // leaves the text empty.
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
