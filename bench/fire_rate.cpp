// Not a timing: counts the bullets the real cannon fires in a second of game time at each fire
// speed, for the balance report. The play scene is booted headless at a boss level with its boss
// taken off, the cannon shielded and the finger held, so nothing but the firing rule decides
// how many bullets leave the muzzle. Bullets are counted as the gun sound the cannon plays for
// each one, so the figure is what the game did, not a restatement of its rule.
//
//   fire_rate [--from A] [--to B] [--seconds S]
//
// Prints one line per fire speed A..B (default 1..100): the speed, the bullets counted over S
// game seconds (default 20, after a second of warm-up) and the bullets per second.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "bench/PlayStage.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/save/Preference.h"
#include "game/weapons/Canon.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kWarmUpFrames = kFramesPerSecond;

struct Options {
    std::int32_t from = 1;
    std::int32_t to = 100;
    std::int32_t seconds = 20;
};

std::optional<std::int32_t> wholeNumber(std::string_view text, std::int32_t low, std::int32_t high) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        std::int32_t* target = flag == "--from" ? &options.from : flag == "--to" ? &options.to
                               : flag == "--seconds"                          ? &options.seconds
                                                                              : nullptr;
        const auto value = wholeNumber(argv[i + 1], 1, 100000);
        if (!target || !value) return std::nullopt;
        *target = *value;
    }
    if (options.from > options.to) return std::nullopt;
    return options;
}

/// The bullets fired so far: the gun sound plays once per bullet.
std::uint64_t bulletsFired(bench::PlayStage& stage) {
    const engine::RecordingAudioBackend* recorder = stage.world().service<engine::AudioSystem>().recorder();
    const engine::AudioSource* gun = stage.play().Gun.get();
    if (!recorder || !gun || !gun->clip()) return 0;
    return recorder->count(engine::AudioEvent::Kind::Play, gun->clip()->name());
}

/// Fires at `fireSpeed` as a player who bought it would: the saved speed, read by the cannon's reset.
std::uint64_t countAt(bench::PlayStage& stage, std::int32_t fireSpeed, std::int32_t seconds) {
    quenvale::DataGame& data = quenvale::Preference::Instance().DataGame;
    data.IsSound = true;  // the count is the gun's sound: it must not be switched off
    data.FireSpeed = fireSpeed;
    stage.play().Canon->Reset();
    stage.step(kWarmUpFrames);
    const std::uint64_t before = bulletsFired(stage);
    stage.step(seconds * kFramesPerSecond);
    return bulletsFired(stage) - before;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: fire_rate [--from A] [--to B] [--seconds S]  (whole numbers, A <= B)\n");
        return 2;
    }
    bench::PlayStage stage;
    if (!stage.error().empty()) {
        std::fprintf(stderr, "fire_rate: %s\n", stage.error().c_str());
        return 1;
    }
    stage.startShieldedRun({0.0f, 0.0f});
    if (!stage.play().Canon || !stage.play().Gun) {
        std::fprintf(stderr, "fire_rate: the play stage has no cannon or gun sound\n");
        return 1;
    }
    std::printf("# fire_speed bullets seconds bullets_per_second\n");
    for (std::int32_t speed = options->from; speed <= options->to; ++speed) {
        const std::uint64_t bullets = countAt(stage, speed, options->seconds);
        std::printf("%d %llu %d %.4f\n", speed, static_cast<unsigned long long>(bullets), options->seconds,
                    static_cast<double>(bullets) / options->seconds);
    }
    return 0;
}
