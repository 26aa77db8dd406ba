// A full-screen house ad drawn by the software renderer, as players without a GPU and every
// screenshot get it: a rewarded video's showcase (a cannon firing at the balls, the slides
// fading into each other) with its progress bar and countdown. Times one drawn frame (begin,
// the ad's draw, end) at 720 x 1280, 1080 x 1920 and in a 1920 x 1080 window with bars; the ad's
// clock moves on a frame between timed frames, untimed, and loops over the video's 15 s.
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
constexpr int kFramesPerVideo = 15 * 60;

void HouseAdFrame(benchmark::State& state) {
    const Output output = kOutputs[state.range(0)];
    content::registerAll();
    const engine::RectInt screen = engine::portraitArea(output.width, output.height);
    engine::StartupConfig config;
    config.screen = {screen.w, screen.h};
    engine::Engine world(config);
    auto backend = engine::SdlRenderBackend::offscreen(output.width, output.height, screen.w, screen.h);
    if (!backend) return state.SkipWithError("no software renderer");
    const auto makeAd = [] {
        return std::make_unique<sdk::adnetwork::HouseAdOverlay>(sdk::adnetwork::AdKind::Rewarded,
                                                                sdk::adnetwork::AdOverlayTiming{},
                                                                sdk::adnetwork::houseAdInventory());
    };
    auto ad = makeAd();
    const auto drawFrame = [&] {
        backend->begin(engine::Color::black());
        engine::RenderContext context(*backend, nullptr);
        ad->draw(context);
        backend->end();
    };
    // Every picture and text of a whole video made once first: that is not what this measures.
    for (int i = 0; i < kFramesPerVideo; ++i) {
        ad->frame(1.0f / 60.0f, {});
        drawFrame();
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frames % kFramesPerVideo == 0) ad = makeAd();
        ad->frame(1.0f / 60.0f, {});
        state.ResumeTiming();
        drawFrame();
    }
    state.SetLabel(std::to_string(output.width) + "x" + std::to_string(output.height));
}
BENCHMARK(HouseAdFrame)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFramesPerVideo)
    ->Repetitions(3)
    ->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
