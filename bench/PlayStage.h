#pragma once
// The real content booted headless to the play stage, shared by the benchmarks that time a play
// frame: a fresh engine with a temporary data dir, a fixed seed and a clock moving with game time.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "content/Content.h"
#include "content/scenes/StageScenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/app/GameStartup.h"
#include "game/app/ScreenManager.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/weapons/Canon.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr std::int64_t kStartTicks = 639'000'000'000'000'000;  // a fixed local moment
inline constexpr std::int32_t kLevelIndex = 19;                        // level 20 as the player counts
inline constexpr std::int32_t kFireSpeed = 100;
inline constexpr float kShieldSeconds = 1.0e6f;  // 0.02 off it rounds back to it: the shield never drops

class PlayStage {
public:
    using Tuning = std::function<void(quenvale::GameStartupConfig&)>;

    /// `tune` changes the start-up (screen, output, render backend) before the engine starts.
    explicit PlayStage(const Tuning& tune = {}) { error_ = boot(tune); }
    ~PlayStage() {
        run_.reset();
        std::error_code ec;
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
    }
    PlayStage(const PlayStage&) = delete;
    PlayStage& operator=(const PlayStage&) = delete;

    /// Empty when the play stage is open, else what went wrong.
    const std::string& error() const { return error_; }
    engine::Engine& world() { return run_->engine(); }
    quenvale::PlayController& play() { return *quenvale::PlayController::Current(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().runFrame(kFrame);
    }

    /// Level 20 with the cannon at 100 shots a second, shielded for good, and the finger held
    /// at `fingerAt` (world units). Level 20 is a boss level, so no schedule releases balls and
    /// the level never ends by itself; its boss is taken off, so the field holds only what the
    /// benchmark puts there.
    void startShieldedRun(engine::Vec2 fingerAt) {
        quenvale::DataGame& data = quenvale::Preference::Instance().DataGame;
        data.CurrentLevel = kLevelIndex;
        data.FireSpeed = kFireSpeed;
        play().StartGame();
        if (auto* field = play().FrameGame.get()) field->ReSet();
        play().Canon->TimeImmortal = kShieldSeconds;
        engine::Input::current().press(engine::Camera::main()->worldToScreen(fingerAt));
        step();
    }

protected:
    void fail(std::string error) { error_ = std::move(error); }

private:
    std::string boot(const Tuning& tune) {
        char pattern[] = "/tmp/quenvale-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) return "cannot make a temporary data dir";
        dataDir_ = made;
        quenvale::GameStartupConfig config;
        config.engine.seed = 1234;
        config.engine.screen = {720, 1280};
        config.engine.audio = engine::AudioBackendKind::Recording;
        config.engine.render = engine::RenderBackendKind::Null;
        config.engine.folders.data = dataDir_;
        config.engine.clock = engine::StartupConfig::clockStartingAt(kStartTicks);
        config.analyticsFolder = dataDir_;
        if (tune) tune(config);
        content::registerAll();
        run_ = std::make_unique<quenvale::GameStartup>(std::move(config));
        world().service<engine::RenderSystem>().setDrawing(false);

        auto load = world().loadSceneAsync(content::scenes::kFirstScene);
        for (int i = 0; i < 10 && !load->isDone(); ++i) step();
        if (!load->isDone() || load->failed()) return "the first scene did not load";
        for (int i = 0; i < 10 && quenvale::ScreenManager::isLoadScreen; ++i) step();
        if (quenvale::ScreenManager::isLoadScreen || !quenvale::PlayController::Current())
            return "the play stage did not open";
        return {};
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<quenvale::GameStartup> run_;
    std::string error_;
};

}  // namespace bench
