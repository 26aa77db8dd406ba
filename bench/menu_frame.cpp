// The menu between runs, as a player sits on it: the play stage at START with enough coins for
// both upgrades, so their halos and shines run, and the snow falling over the menu. Times one
// game frame (no drawing) and one software-rendered frame at 720 x 1280, each with the
// interface effects and with them taken off (every sweeping shine and snowfall destroyed), so
// the difference is what the effects cost.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/PlayStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Viewport.h"
#include "game/effects/FlashEfffect.h"
#include "game/effects/SnowBackground.h"
#include "game/app/GameController.h"
#include "game/save/Preference.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MenuUI.h"

namespace {

constexpr int kWarmUpFrames = 240;

class MenuStage : public bench::PlayStage {
public:
    explicit MenuStage(bool withEffects) : PlayStage([](quenvale::GameStartupConfig& config) {
          config.engine.render = engine::RenderBackendKind::Offscreen;
      }) {
        if (!error().empty()) return;
        quenvale::Preference::Instance().DataGame.Coin = 5000;
        if (!play().MenuUI) {
            fail("no menu");
            return;
        }
        play().MenuUI->Open();
        step();
        if (!withEffects) {
            takeEffectsOff(play().MenuUI->transform().root().gameObject());
            if (quenvale::DialogManager* dialogs = quenvale::GameController::DialogManager.get())
                takeEffectsOff(dialogs->transform().root().gameObject());
        }
        step(kWarmUpFrames);
        if (!renderer().backend()->drawsPixels()) fail("no software renderer");
    }

    engine::RenderSystem& renderer() { return world().service<engine::RenderSystem>(); }

private:
    static void takeEffectsOff(engine::GameObject& root) {
        for (auto* shine : root.getComponentsInChildren<quenvale::FlashEfffect>(true)) engine::destroy(shine->gameObject());
        for (auto* snow : root.getComponentsInChildren<quenvale::SnowBackground>(true)) engine::destroy(snow->gameObject());
    }
};

const char* label(bool withEffects) { return withEffects ? "with shine and snow" : "without"; }

void MenuGameFrame(benchmark::State& state) {
    const bool withEffects = state.range(0) != 0;
    MenuStage menu(withEffects);
    if (!menu.error().empty()) return state.SkipWithError(menu.error().c_str());
    for (auto _ : state) menu.step();
    state.SetLabel(label(withEffects));
}
BENCHMARK(MenuGameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(3)->DisplayAggregatesOnly();

void MenuRenderFrame(benchmark::State& state) {
    const bool withEffects = state.range(0) != 0;
    MenuStage menu(withEffects);
    if (!menu.error().empty()) return state.SkipWithError(menu.error().c_str());
    auto& renderer = menu.renderer();
    for (int i = 0; i < 30; ++i) {  // textures made on first use are not what this measures
        menu.step();
        renderer.renderFrame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        menu.step();
        state.ResumeTiming();
        renderer.renderFrame();
    }
    state.SetLabel(label(withEffects));
}
BENCHMARK(MenuRenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(3)->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
