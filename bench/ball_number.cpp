// What a ball pays, inside a frame, when its number changes: the outlined number is rasterised
// and baked into one picture (fill and outline together) the first time that number is drawn at
// that size. Each iteration bakes a number not drawn before, at the pixel sizes the smallest and
// the largest balls show at 720 x 1280 and at 1080 x 1920; a cached number costs a lookup. The
// picture's upload to the GPU comes on top, in the window.
#include <benchmark/benchmark.h>

#include <string>

#include "content/Content.h"
#include "content/art/Fonts.h"
#include "engine/render/Font.h"

namespace {

const engine::Rgba8 kFill{255, 255, 255, 255};
const engine::TextOutline kOutline{2, {31, 26, 46, 217}};

void BakeNewBallNumber(benchmark::State& state) {
    content::registerAll();
    const auto font = content::art::font(content::art::kFontBold);
    if (!font) return state.SkipWithError("no font");
    const int pixelSize = static_cast<int>(state.range(0));
    int number = 99;  // three digits, each number new at its size, so every iteration bakes afresh
    for (auto _ : state) benchmark::DoNotOptimize(font->outlinedLine(std::to_string(++number), pixelSize, kFill, kOutline));
}
BENCHMARK(BakeNewBallNumber)->Arg(24)->Arg(48)->Arg(96)->Iterations(800)->Unit(benchmark::kMicrosecond);

void DrawCachedBallNumber(benchmark::State& state) {
    content::registerAll();
    const auto font = content::art::font(content::art::kFontBold);
    if (!font) return state.SkipWithError("no font");
    for (auto _ : state) benchmark::DoNotOptimize(font->outlinedLine("128", 48, kFill, kOutline));
}
BENCHMARK(DrawCachedBallNumber)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
