/*
 * Tests audio sources through the events and voices their backend reports. A test creates a
 * source, steps the world so it becomes live, plays sounds and advances game time. It then
 * compares the recorded events, which are a history, with nowPlaying(), which is the current
 * state. Clearing the recorder or restarting the world keeps earlier sounds out of a comparison.
 * The last two tests check clips alone, without a world.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using audio_test::AudioTest;
using audio_test::LogCapture;
using audio_test::tone;
using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;
using Strings = std::vector<std::string>;

struct ExpectedEvent {
    Kind kind;
    std::string clip;
    float volume;
    bool loop;
};

// Compares kind, clip, gain and loop in order; the source and time of an event are left to the
// caller.
void expectEvents(const std::vector<AudioEvent>& got, const std::vector<ExpectedEvent>& want) {
    // A length mismatch ends this helper before the loop could index past the end of `got`. The
    // calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        // Compared as text so that a failure prints the names of the kinds.
        EXPECT_EQ(toString(got[i].kind), toString(want[i].kind));
        EXPECT_EQ(got[i].clipName, want[i].clip);
        EXPECT_FLOAT_EQ(got[i].volume, want[i].volume);
        EXPECT_EQ(got[i].loop, want[i].loop);
    }
}

TEST_F(AudioTest, OneShotsMixOverTheLoopingClipAndFollowTheSourceVolume) {
    auto& source = makeSource("Jukebox", tone("music", 1.0), true);
    step();
    source.play();
    source.playOneShot(tone("coin", 0.5), 0.5f);
    source.playOneShot(tone("coin", 0.5));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(playingClips(), (Strings{"music", "coin", "coin"}));

    // Changing the source volume rescales every running voice, one event each. A one-shot keeps
    // its own scale: 0.4 × 0.5 = 0.2 for the first coin and 0.4 × 1 = 0.4 for the second.
    source.setVolume(0.4f);
    expectEvents(audio().recorded(), {{Kind::Play, "music", 1.0f, true},
                                      {Kind::OneShot, "coin", 0.5f, false},
                                      {Kind::OneShot, "coin", 1.0f, false},
                                      {Kind::Volume, "music", 0.4f, true},
                                      {Kind::Volume, "coin", 0.2f, false},
                                      {Kind::Volume, "coin", 0.4f, false}});
    for (const AudioEvent& e : audio().recorded()) {
        EXPECT_EQ(e.sourceName, "Jukebox");
        EXPECT_EQ(e.sourceId, source.instanceId());
        // No step has run since the first play, so all six events carry the current world time.
        EXPECT_DOUBLE_EQ(e.time, world->time().time);
    }

    // The one-shots end on their own; the loop plays on well past its length.
    stepSeconds(0.6);
    // At 0.6 s both coins, 0.5 s long, are over, while the looping music remains.
    EXPECT_EQ(playingClips(), Strings{"music"});
    stepSeconds(5.0);
    EXPECT_TRUE(source.isPlaying());
}

// A headless run of hours must not keep every sound it ever made.
TEST_F(AudioTest, TheRecordKeepsTheNewestEventsOnceItIsFull) {
    auto& source = makeSource("Gun", tone("shot", 0.05));
    step();
    const std::size_t cap = engine::RecordingAudioBackend::kMaxKept;
    // No step runs inside the loop, so no shot reaches its own end, which would record no Stop
    // event. That keeps the totals below exact.
    for (std::size_t i = 0; i < cap + 10; ++i) source.play();
    const auto& kept = audio().recorded();
    EXPECT_LE(kept.size(), cap);
    // The recorder may drop old events in bulk, so the kept number is only held between half the
    // cap and the cap.
    EXPECT_GE(kept.size(), cap / 2);
    EXPECT_EQ(kept.back().clipName, "shot") << "the newest event is still there";
    EXPECT_EQ(toString(kept.back().kind), toString(Kind::Play));
    // Each play but the first stops the one before; the counts cover the whole run.
    const engine::RecordingAudioBackend& recorder = *audio().recorder();
    EXPECT_EQ(recorder.count(Kind::Play, "shot"), cap + 10);
    EXPECT_EQ(recorder.count(Kind::Stop, "shot"), cap + 9);
    EXPECT_EQ(recorder.count(Kind::OneShot, "shot"), 0u);
    EXPECT_EQ(recorder.count(Kind::Play, "silence"), 0u);
    // Kept and dropped events together make up the whole run: cap + 10 plays and cap + 9 stops.
    // With a cap of 1000 that would be 1010 + 1009 = 2019, or 2 × 1010 - 1.
    EXPECT_EQ(recorder.dropped() + kept.size(), 2 * (cap + 10) - 1);
}

TEST_F(AudioTest, StopStopsTheClipAndEveryOneShot) {
    auto& source = makeSource("Cannon", tone("hum", 1.0), true);
    step();
    source.play();
    source.playOneShot(tone("shot", 0.5));
    source.playOneShot(tone("shot", 0.5));
    // Drops the three start events so that the list below holds just what stop() causes.
    audio().recorder()->clear();

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(playingClips().empty());
    expectEvents(audio().recorded(),
                 {{Kind::Stop, "hum", 1.0f, true}, {Kind::Stop, "shot", 1.0f, false}, {Kind::Stop, "shot", 1.0f, false}});
    // A further frame must not bring any of the stopped sounds back.
    step();
    EXPECT_TRUE(playingClips().empty());
}

TEST_F(AudioTest, ASourceWhoseObjectGoesAwayStopsAllItsSounds) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*remove)(engine::AudioSource&);
    };
    const Case cases[] = {
        {"deactivating its object", [](engine::AudioSource& s) { s.gameObject().setActive(false); }},
        {"deactivating a parent", [](engine::AudioSource& s) { s.transform().parent()->gameObject().setActive(false); }},
        {"disabling the source", [](engine::AudioSource& s) { s.setEnabled(false); }},
        {"destroying its object", [](engine::AudioSource& s) { engine::destroy(s.gameObject()); }},
        {"destroying the source", [](engine::AudioSource& s) { engine::destroy(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, since the previous one left its source disabled or
        // destroyed.
        restart();
        auto& parent = engine::GameObject::create("Field");
        auto& source = makeSource("Ball", tone("roll", 1.0), true);
        // The source needs a parent for the case that deactivates one; the other cases simply run
        // with the same layout.
        source.transform().setParent(&parent.transform(), false);
        step();
        source.play();
        source.playOneShot(tone("bounce", 0.5));
        audio().recorder()->clear();

        c.remove(source);
        // The step lets a removal that is completed later in the frame take effect. After it
        // `source` may refer to a destroyed component, so the checks go through audio() alone.
        step();
        EXPECT_TRUE(playingClips().empty());
        expectEvents(audio().recorded(), {{Kind::Stop, "roll", 1.0f, true}, {Kind::Stop, "bounce", 1.0f, false}});
    }
}

TEST_F(AudioTest, AClipEndsAfterItsLengthOfUnpausedGameTime) {
    auto& source = makeSource("Speaker", tone("jingle", 0.5));
    step();
    source.play();
    // 0.45 s is just short of the 0.5 s clip, and the next 0.1 s takes it to 0.55 s, past the end.
    stepSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    stepSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(playingClips().empty());

    // Paused time does not count; play() starts again from the beginning.
    source.play();
    stepSeconds(0.3);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    stepSeconds(2.0);
    // A paused sound still holds its voice: isPlaying() is false, yet nowPlaying() lists it and
    // marks it paused.
    ASSERT_EQ(audio().nowPlaying().size(), 1u);
    EXPECT_TRUE(audio().nowPlaying()[0].paused);
    source.unPause();
    // 0.3 s before the pause plus 0.15 s after it is 0.45 s, so the clip still plays; counting the
    // 2 s pause would have ended it.
    stepSeconds(0.15);
    EXPECT_TRUE(source.isPlaying());
    // Only 0.05 s was left, so still playing 0.45 s later shows that play() went back to the
    // beginning.
    source.play();
    stepSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    stepSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());

    std::vector<Kind> kinds;
    for (const AudioEvent& e : audio().recorded()) kinds.push_back(e.kind);
    // The first Play has no Stop after it because a clip that runs out records no event. The
    // single Stop comes from calling play() on a clip that was still running.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Pause, Kind::Resume, Kind::Stop, Kind::Play}));

    // An empty clip has nothing to play, even on a loop.
    source.loop = true;
    source.setClip(std::make_shared<engine::AudioClip>("empty", std::vector<float>{}));
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ANewClipStopsTheOldOneButNotTheOneShots) {
    auto& source = makeSource("Menu", tone("theme", 2.0), true);
    step();
    source.play();
    source.playOneShot(tone("click", 0.5));
    // Setting a clip stops the old one at once, without a step, and does not start the new one.
    source.setClip(tone("theme2", 2.0));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(playingClips(), Strings{"click"});
    source.play();
    EXPECT_EQ(playingClips(), (Strings{"theme2", "click"}));
}

TEST_F(AudioTest, VolumesAreClampedAndScaledByMuteAndMaster) {
    // One row of inputs with the gains expected for the looping clip and for the one-shot played
    // over it.
    struct Case {
        float volume;
        float scale;
        float master;
        bool mute;
        float clipGain;
        float oneShotGain;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The one-shot's product is clamped as a whole, not its scale beforehand: 1 × 3 × 0.5 = 1.5
    // becomes 1, where a scale cut to 1 first would give 0.5. Negative and NaN inputs come out as
    // 0, and a NaN scale silences the one-shot but not the clip. Mute zeroes both.
    const Case cases[] = {
        {0.5f, 0.5f, 1.0f, false, 0.5f, 0.25f}, {2.0f, 1.0f, 1.0f, false, 1.0f, 1.0f},
        {-1.0f, 1.0f, 1.0f, false, 0.0f, 0.0f}, {nan, 1.0f, 1.0f, false, 0.0f, 0.0f},
        {1.0f, nan, 1.0f, false, 1.0f, 0.0f},   {1.0f, 3.0f, 0.5f, false, 0.5f, 1.0f},
        {0.8f, 0.5f, 0.5f, false, 0.4f, 0.2f},  {0.8f, 1.0f, 1.0f, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume) + " scale " + std::to_string(c.scale) + " master " +
                     std::to_string(c.master) + (c.mute ? " muted" : ""));
        restart();
        auto& source = makeSource("Speaker", tone("loop", 1.0), true);
        step();
        source.play();
        source.playOneShot(tone("hit", 0.5), c.scale);
        // Volume, master and mute are changed after both sounds have started, so this tests the
        // update of running voices, not their starting gain.
        source.setVolume(c.volume);
        audio().setMasterVolume(c.master);
        source.setMute(c.mute);
        const auto playing = audio().nowPlaying();
        ASSERT_EQ(playing.size(), 2u);
        EXPECT_FLOAT_EQ(playing[0].volume, c.clipGain);
        EXPECT_FLOAT_EQ(playing[1].volume, c.oneShotGain);
        // The recording ends with the gain each voice was last given.
        auto lastGain = [&](const std::string& clip) {
            // Every expected gain is 0 or more, so -1 fails the check if the clip has no events at
            // all.
            float gain = -1.0f;
            for (const AudioEvent& e : audio().recorded())
                if (e.clipName == clip) gain = e.volume;
            return gain;
        };
        EXPECT_FLOAT_EQ(lastGain("loop"), c.clipGain);
        EXPECT_FLOAT_EQ(lastGain("hit"), c.oneShotGain);
    }
}

TEST_F(AudioTest, AnInactiveSourcePlaysNothingUntilItIsActivated) {
    auto& source = makeSource("Music", tone("theme", 1.0), true);
    source.playOnAwake = true;
    source.gameObject().setActive(false);
    {
        // The capture lives in its own block so that it is gone before activation, and the two
        // warnings belong to the two refused calls.
        LogCapture warnings(engine::LogLevel::Warning);
        source.play();
        source.playOneShot(tone("hit", 0.5));
        EXPECT_EQ(warnings.lines.size(), 2u);
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio().recorded().empty());

    source.gameObject().setActive(true);
    // Activation starts the clip straight away through playOnAwake, with no step. The single Play
    // event below also shows that the refused calls were not saved up for later.
    EXPECT_TRUE(source.isPlaying());
    expectEvents(audio().recorded(), {{Kind::Play, "theme", 1.0f, true}});
}

TEST_F(AudioTest, PlayingWithoutAClipWarnsAndPlaysNothing) {
    auto& source = makeSource("Empty");
    step();
    LogCapture warnings(engine::LogLevel::Warning);
    source.play();
    source.playOneShot(nullptr);
    // One warning for each call: the source has no clip, and the one-shot was given none.
    EXPECT_EQ(warnings.lines.size(), 2u);
    EXPECT_TRUE(audio().recorded().empty());
}

TEST(AudioClip, ClipsAreLookedUpByPathAndAMissingPathIsNull) {
    EXPECT_EQ(engine::Resources<engine::AudioClip>::load("Audios/Effect/no_such_clip"), nullptr);
    engine::Resources<engine::AudioClip>::add("Audios/Test/beep", [] {
        // 88200 floats are 44100 stereo frames, which is exactly one second.
        return std::make_shared<engine::AudioClip>("beep", std::vector<float>(88200, 0.0f));
    });
    const auto clip = engine::Resources<engine::AudioClip>::load("Audios/Test/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
}

TEST(AudioClip, SamplesAreKeptWithinRangeAndHalfFramesAreRejected) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const engine::AudioClip clip("raw", {0.25f, -0.5f, 1.5f, -2.0f, nan, inf});
    EXPECT_EQ(clip.frames(), 3u);
    // Out-of-range values are cut to the nearest limit: 1.5 and infinity become 1, and -2 becomes
    // -1. NaN has no nearest limit and becomes 0.
    const float expected[3][2] = {{0.25f, -0.5f}, {1.0f, -1.0f}, {0.0f, 1.0f}};
    for (std::size_t f = 0; f < 3; ++f)
        for (int ch = 0; ch < 2; ++ch) EXPECT_EQ(clip.sample(f, ch), expected[f][ch]) << f << "/" << ch;
    // Three samples make one and a half stereo frames, so the constructor throws instead of
    // dropping or padding the odd one.
    EXPECT_THROW(engine::AudioClip("odd", std::vector<float>(3, 0.0f)), std::invalid_argument);
}

}  // namespace
