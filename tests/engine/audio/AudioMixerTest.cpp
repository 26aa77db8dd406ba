#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/SdlMixerBackend.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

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
