#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/SdlMixerBackend.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

// The first `count` samples from the first audible one in the raw float file the disk driver
// writes, waiting up to 20 s for them; nullopt when they never come.
std::optional<std::vector<float>> soundAfterSilence(const std::string& file, std::size_t count) {
    for (int attempt = 0; attempt < 2000; ++attempt, SDL_Delay(10)) {
        std::ifstream in(file, std::ios::binary);
        std::vector<float> samples;
        float sample = 0.0f;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
        const auto audible = std::find_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) > 0.01f; });
        if (samples.end() - audible >= static_cast<std::ptrdiff_t>(count))
            return std::vector<float>(audible, audible + static_cast<std::ptrdiff_t>(count));
    }
    return std::nullopt;
}

using audio_test::LogCapture;
using audio_test::tone;

/// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class AudioMixerTest : public audio_test::AudioTest {
protected:
    engine::StartupConfig startupConfig() const override {
        engine::StartupConfig config;
        config.audio = engine::AudioBackendKind::Mixer;
        return config;
    }
};

TEST_F(AudioMixerTest, TheDummyDeviceOpensAndPlaysMoreSoundsThanItFirstHasChannels) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(audio().backendName(), "SDL_mixer");
    auto& source = makeSource("Jukebox", tone("music", 0.5), true);
    step();
    source.play();
    const auto shot = tone("shot", 2.0);
    const int shots = engine::SdlMixerBackend::kInitialChannels + 8;
    for (int i = 0; i < shots; ++i) source.playOneShot(shot, 0.1f);
    step();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio().nowPlaying().size(), static_cast<std::size_t>(shots + 1));

    source.setVolume(0.5f);
    source.pause();
    source.unPause();
    source.play();
    step();
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio().nowPlaying().empty());
}

TEST_F(AudioMixerTest, AFinishedSoundFreesItsChannel) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(audio().backendName(), "SDL_mixer");
    auto& source = makeSource("Button", tone("click", 0.02));
    step();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // The dummy device consumes sound at its own pace; give it ample wall time to reach the end.
    for (int i = 0; i < 500 && source.isPlaying(); ++i) {
        SDL_Delay(10);
        step();
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio().nowPlaying().empty());
}

TEST_F(AudioMixerTest, SuspendingHoldsEverySoundAndGivesBackOnlyWhatTheGameHadNotPaused) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(audio().backendName(), "SDL_mixer");
    engine::AudioBackend& mixer = audio().backend();
    const auto voice = [](const char* name) {
        engine::VoiceRequest request;
        request.clip = tone(name, 1.0);
        request.loop = true;
        return request;
    };
    mixer.start(voice("music"));
    const engine::VoiceId pausedByGame = mixer.start(voice("engine"));
    mixer.setPaused(pausedByGame, true);
    ASSERT_EQ(Mix_Paused(-1), 1);

    audio().setSuspended(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    const engine::VoiceId startedMeanwhile = mixer.start(voice("jingle"));
    EXPECT_EQ(Mix_Paused(-1), 3) << "a sound started while suspended starts held";
    mixer.setPaused(pausedByGame, false);
    EXPECT_EQ(Mix_Paused(-1), 3) << "the game's resume waits for the mixer's";
    mixer.setPaused(pausedByGame, true);

    audio().setSuspended(false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(mixer.active(startedMeanwhile));
    EXPECT_TRUE(mixer.active(pausedByGame));
}

TEST_F(AudioMixerTest, ManyLoudSoundsAtOnceReachTheDeviceUnclippedUnderTheCeiling) {
    // One file per process: test runs of other checkouts on the same machine share the folder.
    const std::string file = testing::TempDir() + "quenvale_mix_" + std::to_string(::getpid()) + ".raw";
    std::filesystem::remove(file);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
    ScopedEnv pace("SDL_DISKAUDIODELAY", "1");  // write as fast as the mixer fills buffers
    ASSERT_EQ(audio().backendName(), "SDL_mixer");
    std::vector<float> loud(2 * 44100);
    for (std::size_t i = 0; i < loud.size() / 2; ++i)
        loud[2 * i] = loud[2 * i + 1] = std::sin(static_cast<float>(i) * 0.05f) > 0.0f ? 1.0f : -1.0f;
    const auto clip = std::make_shared<engine::AudioClip>("square", std::move(loud));
    auto& source = makeSource("Guns");
    step();
    for (int i = 0; i < 8; ++i) source.playOneShot(clip);
    step();

    // The device's samples are 32-bit floats. It may write silence before the sounds reach the
    // mixer (more of it on a loaded machine), so judge the half second that follows it.
    const std::size_t wanted = 44100 / 2 * 2;
    const std::optional<std::vector<float>> heard = soundAfterSilence(file, wanted);
    ASSERT_TRUE(heard) << "the device did not write half a second of the sounds";
    float peak = 0.0f;
    for (float s : *heard) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 0.8913f);  // -1 dBFS
    EXPECT_GT(peak, 0.85f);    // eight full-scale squares are limited, not silenced
    std::filesystem::remove(file);
}

TEST_F(AudioMixerTest, ADeviceThatCannotOpenIsLoggedOnceAndTheGamePlaysSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture errors(engine::LogLevel::Error);
    ASSERT_EQ(audio().backendName(), "silent");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("cannot open the sound device"), std::string::npos) << errors.lines[0];

    // Sounds still keep time, so game code that waits for a clip to end still works.
    auto& source = makeSource("Jukebox", tone("jingle", 0.5));
    step();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    stepSeconds(0.6);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio().recorded().empty());
}

}  // namespace
