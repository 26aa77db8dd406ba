// One frame of the engine core: 1,000 active behaviours, 200 running tweens, 100 waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Update adds 90 times the frame's delta to the angle, 1.5 at 1/60 s, and FixedUpdate writes the
// sum to the transform, so both hooks cost something.
struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
    void FixedUpdate() override { transform().setLocalRotation(angle); }
};

// Holds the caller's flag by reference, so the flag must outlive the routine. It is read only on
// waking, about every 15 frames at 60 a second.
engine::Routine waitForever(const bool& stop) {
    while (!stop) co_await engine::waitSeconds(0.25f);
}

void CoreFrame(benchmark::State& state) {
    engine::Engine world;
    bool stop = false;
    auto& root = engine::GameObject::create("Root");
    for (int i = 0; i < 1000; ++i) {
        auto& o = engine::GameObject::create("Spinner", &root.transform());
        auto& spinner = o.addComponent<Spinner>();
        // The groups overlap: the first 100 spinners get a tween and a routine, the next 100 a
        // tween alone, the other 800 neither.
        if (i < 200)
            engine::tween::localMoveX(o.transform(), 5.0f, 1.0f).loops(-1, engine::LoopType::Yoyo);
        if (i < 100) spinner.startRoutine(waitForever(stop));
    }
    world.runFrame(1.0f / 60.0f);
    for (auto _ : state) world.runFrame(1.0f / 60.0f);
    state.counters["behaviours"] = 1000;
    state.counters["tweens"] = static_cast<double>(world.service<engine::TweenManager>().activeCount());
    state.counters["routines"] = static_cast<double>(world.routines().runningCount());
    stop = true;
}
BENCHMARK(CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
