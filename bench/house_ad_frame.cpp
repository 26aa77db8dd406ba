// A full-screen house ad drawn by the software renderer, as players without a GPU and every
// screenshot get it. Times one drawn frame (begin, the ad's draw, end) of a rewarded video at
// 720 x 1280, 1080 x 1920 and in a 1920 x 1080 window with bars, over two stretches of its clock:
// the video itself (a cannon firing at the balls, the slides fading into each other, the progress
// bar and countdown) and the first seconds of its end card (the shade, the glowing rays, the close
// button popping in). The ad's clock moves on a frame between timed frames, untimed; a fresh ad
// starts when the stretch is over.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/StartupConfig.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Viewport.h"
#include "sdk/adnetwork/HouseAdInventory.h"
#include "sdk/adnetwork/HouseAdOverlay.h"

namespace {

struct Output {
    int width, height;
};
const Output kOutputs[] = {{720, 1280}, {1080, 1920}, {1920, 1080}};

struct Stretch {
    const char* name;
    int firstFrame, frames;
};
const Stretch kStretches[] = {{"video", 0, 15 * 60}, {"end card", 15 * 60, 2 * 60}};

void HouseAdFrame(benchmark::State& state) {
    const Output output = kOutputs[state.range(0)];
    const Stretch stretch = kStretches[state.range(1)];
    content::registerAll();
    const engine::RectInt screen = engine::portraitArea(output.width, output.height);
    engine::StartupConfig config;
    config.screen = {screen.w, screen.h};
    engine::Engine world(config);
    auto backend = engine::SdlRenderBackend::offscreen(output.width, output.height, screen.w, screen.h);
    if (!backend) return state.SkipWithError("no software renderer");
    std::unique_ptr<sdk::adnetwork::HouseAdOverlay> ad;
    const auto drawFrame = [&] {
        backend->begin(engine::Color::black());
        engine::RenderContext context(*backend, nullptr);
        ad->draw(context);
        backend->end();
    };
    const auto startAd = [&](bool drawn) {
        ad = std::make_unique<sdk::adnetwork::HouseAdOverlay>(
            sdk::adnetwork::AdKind::Rewarded, sdk::adnetwork::AdOverlayTiming{}, sdk::adnetwork::houseAdInventory());
        for (int i = 0; i < stretch.firstFrame; ++i) {
            ad->frame(1.0f / 60.0f, {});
            if (drawn) drawFrame();
        }
    };
    // Every picture and text of the stretch made once first: that is not what this measures.
    startAd(true);
    for (int i = 0; i < stretch.frames; ++i) {
        ad->frame(1.0f / 60.0f, {});
        drawFrame();
    }
    startAd(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frames % stretch.frames == 0) startAd(false);
        ad->frame(1.0f / 60.0f, {});
        state.ResumeTiming();
        drawFrame();
    }
    state.SetLabel(std::to_string(output.width) + "x" + std::to_string(output.height) + " " + stretch.name);
}
BENCHMARK(HouseAdFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->Repetitions(3)
    ->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
