// A busy play frame drawn by the software renderer, as players without a GPU and every screenshot
// get it: the play scene at level 20, the cannon firing at speed 100 under a shield with the
// finger held, eight of the largest balls on the field with the drops, bursts and texts they
// cause, and the HUD over it. Times RenderSystem::renderFrame() alone (the game steps between
// timed frames, untimed) at 720 x 1280, at 1080 x 1920 and in a 1920 x 1080 window with bars.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/PlayStage.h"
#include "content/Content.h"
#include "content/scenes/StageScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Viewport.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameStartup.h"
#include "game/app/ScreenManager.h"
#include "game/field/Ball.h"
#include "game/save/Preference.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/weapons/Canon.h"

namespace {

constexpr int kBalls = 8;
constexpr std::int32_t kBigSize = 3;
constexpr std::int32_t kBallHitPoints = 200;
constexpr int kWarmUpFrames = 240;
constexpr int kMeasuredFrames = 120;
constexpr int kRepetitions = 3;

struct Output {
    int width, height;
};
const Output kOutputs[] = {{720, 1280}, {1080, 1920}, {1920, 1080}};

/// The real content booted headless to the play stage in a fresh engine at a given output size,
/// the run started and the field filled with eight large balls.
class BusyGame : public bench::PlayStage {
public:
    explicit BusyGame(Output output) : PlayStage([output](quenvale::GameStartupConfig& config) {
          const engine::RectInt screen = engine::portraitArea(output.width, output.height);
          config.engine.screen = {screen.w, screen.h};
          config.engine.output = engine::ScreenSize{output.width, output.height};
          config.engine.render = engine::RenderBackendKind::Offscreen;
      }) {
        if (!error().empty()) return;
        startShieldedRun({0.0f, 0.0f});
        for (int i = 0; i < kWarmUpFrames; ++i) step();
        if (!renderer().backend()->drawsPixels()) fail("no software renderer");
    }

    engine::RenderSystem& renderer() { return world().service<engine::RenderSystem>(); }

    /// One untimed game frame, the field kept full.
    void step() {
        PlayStage::step();
        if (!fieldFull()) topUp();
    }

private:
    quenvale::FrameGame& field() { return *play().FrameGame.get(); }

    int bigBalls() {
        int n = 0;
        for (const auto& ball : field().Balls)
            if (ball && ball->Size == kBigSize && !ball->gameObject().destroyPending()) ++n;
        return n;
    }
    bool fieldFull() { return bigBalls() == kBalls && field().Balls.size() == static_cast<std::size_t>(kBalls); }

    /// Pieces of split balls leave and large balls drop in from above until eight are on the field.
    void topUp() {
        auto& f = field();
        std::erase_if(f.Balls, [](const auto& ball) { return !ball || ball->gameObject().destroyPending(); });
        std::vector<quenvale::Ball*> pieces;
        for (const auto& ball : f.Balls)
            if (ball->Size != kBigSize) pieces.push_back(ball.get());
        for (quenvale::Ball* piece : pieces) {
            f.RemoveBall(*piece);
            engine::destroy(piece->gameObject());
        }
        const float radius = 0.44f * f.HorzExtent;
        for (int n = bigBalls(); n < kBalls; ++n) {
            auto* ball = quenvale::BaseController::InstantiatePrefab<quenvale::Ball>(quenvale::DATA_RESOURCES::PREFAB::BALL);
            if (!ball) return;
            ball->transform().setParent(&f.transform(), true);
            ball->InitBall(f, kBigSize, static_cast<float>(kBallHitPoints));
            ball->StartRig();
            const float x = engine::Random::range(-f.HorzExtent + radius, f.HorzExtent - radius);
            ball->transform().setPosition({x, engine::Random::range(-1.5f, f.VertExtent - radius)});
            f.Balls.emplace_back(ball);
        }
    }

};

void RenderFrame(benchmark::State& state) {
    const Output output = kOutputs[state.range(0)];
    BusyGame game(output);
    if (!game.error().empty()) return state.SkipWithError(game.error().c_str());
    auto& renderer = game.renderer();
    for (int i = 0; i < 30; ++i) {  // textures made on first use are not what this measures
        game.step();
        renderer.renderFrame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.step();
        state.ResumeTiming();
        renderer.renderFrame();
    }
    state.SetLabel(std::to_string(output.width) + "x" + std::to_string(output.height));
}
BENCHMARK(RenderFrame)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

/// A disc of `size` texels, opaque inside with a soft rim: the shape of a ball body.
std::shared_ptr<engine::Texture> disc(int size) {
    engine::Image image(size, size);
    const float r = 0.45f * static_cast<float>(size), c = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            const float cover = std::clamp(r - d, 0.0f, 1.0f);
            image.at(x, y) = {200, static_cast<std::uint8_t>(x % 256), 90, static_cast<std::uint8_t>(cover * 255.0f)};
        }
    return std::make_shared<engine::Texture>(std::move(image), "disc", false);
}

/// The software turned-picture path alone: eight tinted 304-texel discs drawn 380 pixels across at
/// eight turns (range 0), or the same faded to half (range 1), into a 720 x 1280 surface.
void TurnedDiscs(benchmark::State& state) {
    const bool faded = state.range(0) == 1;
    auto backend = engine::SdlRenderBackend::offscreen(720, 1280);
    if (!backend) return state.SkipWithError("no software renderer");
    const auto picture = disc(304);
    const engine::Color tint{0.87f, 0.25f, 1.0f, faded ? 0.5f : 1.0f};
    for (auto _ : state) {
        backend->begin(engine::Color::rgb8(30, 60, 90));
        for (int i = 0; i < 8; ++i) {
            const float turn = 0.37f + 0.71f * static_cast<float>(i), half = 190.0f;
            const engine::Vec2 centre{180.0f + 360.0f * static_cast<float>(i % 2), 200.0f + 280.0f * static_cast<float>(i / 2)};
            const engine::Vec2 across{std::cos(turn) * half, std::sin(turn) * half}, up{-across.y, across.x};
            const engine::Vertex quad[4] = {{centre - across - up, tint, {0, 1}}, {centre + across - up, tint, {1, 1}},
                                            {centre + across + up, tint, {1, 0}}, {centre - across + up, tint, {0, 0}}};
            backend->drawQuad(picture.get(), quad);
        }
        backend->end();
    }
}
BENCHMARK(TurnedDiscs)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
