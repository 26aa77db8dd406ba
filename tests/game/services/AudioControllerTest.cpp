/*
 * Checks when the audio controller plays effects, loops and music, by running the engine to chosen
 * moments and reading the events its audio system recorded. The first part covers the short window
 * after an effect in which clicks and hits are dropped, and the delay before a click is heard. The
 * next covers effects that repeat until stopped. The music tests follow the half-second fade, what
 * happens when it is restarted, and what happens when a new track is asked for meanwhile. The last
 * one covers clips that cannot be loaded yet. All times are in seconds from the moment the
 * controller has run its first frame.
 */
#include "game/services/AudioController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/sound/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/save/Preference.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using Audio = quenvale::DATA_RESOURCES::AUDIO;
using Clips = engine::Resources<engine::AudioClip>;
using Kind = engine::AudioEvent::Kind;

const std::string kSongA = "Audios/Test/song_a";
const std::string kSongB = "Audios/Test/song_b";
const std::string kTick = "Audios/Test/tick";  // 0.09 s
const std::string kMissing = "Audios/Test/missing";

// Two zero samples are stored per frame, one for each stereo channel, so the length in seconds
// depends on frames and not on the size of the vector.
std::shared_ptr<engine::AudioClip> silentClip(const std::string& name, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate);
    return std::make_shared<engine::AudioClip>(name, std::vector<float>(frames * 2, 0.0f));
}

class AudioControllerTest : public testing_support::EngineTest {
protected:
    // The clip builders are registered once for the suite; each test then makes its own
    // controller.
    static void SetUpTestSuite() {
        content::sound::registerGameSounds();
        Clips::add(kSongA, [] { return silentClip("song_a", 2.0); });
        Clips::add(kSongB, [] { return silentClip("song_b", 2.0); });
        Clips::add(kTick, [] { return silentClip("tick", 0.09); });
    }

    void SetUp() override {
        EngineTest::SetUp();
        makeController();
    }
    void TearDown() override {
        EngineTest::TearDown();
        quenvale::Preference::ForgetInstance();
    }
    /// A fresh engine and record for the next case of a table.
    void startOver() {
        restart();
        makeController();
    }
    // The saved record is dropped first so that changes to IsSound or IsMusic in an earlier case
    // do not carry over. The start time is taken after the first step, so that frame does not
    // count towards the times in the tests.
    void makeController() {
        quenvale::Preference::ForgetInstance();
        engine::GameObject& object = engine::GameObject::create("AudioController");
        source = &object.addComponent<engine::AudioSource>();
        audio = &object.addComponent<quenvale::AudioController>();
        step();
        start = world->time().frameTime;
    }

    static quenvale::DataGame& record() { return quenvale::Preference::Instance().DataGame; }

    /// Runs frames, never longer than one, so that the frame time lands exactly on `at`
    /// (seconds after the test's start).
    void runTo(double at) {
        // The last frame is shortened to end exactly on the target. The small margin keeps a
        // rounding remainder from causing one more, almost empty frame. A time already passed runs
        // nothing, so callers must ask for times in rising order.
        const double end = start + at;
        while (world->time().frameTime < end - 1e-9)
            world->runFrame(static_cast<float>(std::min<double>(kFrame, end - world->time().frameTime)));
    }
    double now() const { return world->time().frameTime - start; }

    // Returns copies in the order they were recorded, so the tests can index them as first, second
    // and so on.
    std::vector<engine::AudioEvent> events(Kind kind) const {
        std::vector<engine::AudioEvent> out;
        for (const engine::AudioEvent& e : world->service<engine::AudioSystem>().recorded())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    /// The volume of the last volume change the recorder saw.
    float lastVolume() const {
        const std::vector<engine::AudioEvent> changes = events(Kind::Volume);
        // With no change recorded, the volume is taken to be still at its full starting value.
        return changes.empty() ? 1.0f : changes.back().volume;
    }

    engine::AudioSource* source = nullptr;
    quenvale::AudioController* audio = nullptr;
    double start = 0.0;
};

// ---- effects and the click window ------------------------------------------------------------

struct Request {
    // Seconds from the start; the requests of a timeline must be listed in rising order, as time
    // only runs forward.
    double at;
    std::string path;
    bool soundOn = true;
};
struct Heard {
    double at;  // earliest time; it may come up to one frame later
    std::string clip;
};
struct Timeline {
    const char* what;
    std::vector<Request> requests;
    std::vector<Heard> heard;
};

const std::string& kClick = Audio::EFFECT_CLICK;
const std::string& kCoin = Audio::COIN_COLLECT;
const std::string& kSplit = Audio::BALL_BREAK1;
const std::string& kHit = Audio::BALL_BREAK2;

// The window and the click delay are both 0.07 s. Clicks at 0, 0.03 and 0.06 each restart the
// delay, so one is heard at 0.13. In the restart case the coin's window would end at 0.07, but the
// split at 0.05 moves that to 0.12, so the click at 0.10 and the hit at 0.11 are both dropped.
const Timeline kTimelines[] = {
    {"a click plays after its delay", {{0.0, kClick}}, {{0.07, "button_click_04"}}},
    {"three clicks 0.03 s apart give one click after the last",
     {{0.0, kClick}, {0.03, kClick}, {0.06, kClick}},
     {{0.13, "button_click_04"}}},
    {"a click 0.05 s after a coin is dropped", {{0.0, kCoin}, {0.05, kClick}}, {{0.0, "coin_collect"}}},
    {"a click 0.08 s after a coin plays after its own delay",
     {{0.0, kCoin}, {0.08, kClick}},
     {{0.0, "coin_collect"}, {0.15, "button_click_04"}}},
    {"a split 0.02 s after a click silences it", {{0.0, kClick}, {0.02, kSplit}}, {{0.02, "ball_break_01"}}},
    {"a hit 0.02 s after a click plays and silences it", {{0.0, kClick}, {0.02, kHit}}, {{0.02, "ball_break_02"}}},
    {"a second hit within 0.07 s is dropped", {{0.0, kHit}, {0.05, kHit}}, {{0.0, "ball_break_02"}}},
    {"hits further apart than the window both play",
     {{0.0, kHit}, {0.08, kHit}},
     {{0.0, "ball_break_02"}, {0.08, "ball_break_02"}}},
    {"two splits within 0.07 s both play",
     {{0.0, kSplit}, {0.05, kSplit}},
     {{0.0, "ball_break_01"}, {0.05, "ball_break_01"}}},
    {"a hit just after a coin is dropped", {{0.0, kCoin}, {0.03, kHit}}, {{0.0, "coin_collect"}}},
    {"every other effect restarts the window",
     {{0.0, kCoin}, {0.05, kSplit}, {0.10, kClick}, {0.11, kHit}},
     {{0.0, "coin_collect"}, {0.05, "ball_break_01"}}},
    {"with sound off nothing plays",
     {{0.0, kClick, false}, {0.02, kCoin, false}, {0.04, kHit, false}},
     {}},
    {"an effect asked for with sound off leaves the window as it was",
     {{0.0, kCoin}, {0.05, kSplit, false}, {0.08, kHit}},
     {{0.0, "coin_collect"}, {0.08, "ball_break_02"}}},
    {"an effect asked for with sound off does not silence a waiting click",
     {{0.0, kClick}, {0.02, kCoin, false}},
     {{0.07, "button_click_04"}}},
};

TEST_F(AudioControllerTest, EffectsFollowTheClickWindow) {
    for (const Timeline& t : kTimelines) {
        SCOPED_TRACE(t.what);
        startOver();
        for (const Request& r : t.requests) {
            runTo(r.at);
            // Set just before the request, since sound can be on for one request of a timeline and
            // off for the next.
            record().IsSound = r.soundOn;
            audio->PlayOneShot(r.path);
        }
        // Long enough for a click waiting on its 0.07 s delay to be heard, and for an unexpected
        // late sound to show up in the count.
        runTo(t.requests.back().at + 0.3);

        const std::vector<engine::AudioEvent> played = events(Kind::OneShot);
        // The counts must agree before the loop below, which uses one index for both lists.
        ASSERT_EQ(played.size(), t.heard.size());
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].clipName, t.heard[i].clip) << i;
            // A sound starts on a frame, so it may come up to one frame after its due time but not
            // before it.
            EXPECT_GE(played[i].time - start, t.heard[i].at - 1e-6) << i;
            EXPECT_LE(played[i].time - start, t.heard[i].at + kFrame + 1e-6) << i;
        }
        EXPECT_FALSE(audio->haveOtherSoundPlay);  // every window has closed by now
    }
}

TEST_F(AudioControllerTest, ALoopingEffectRepeatsBackToBackUntilStoppedOrInterrupted) {
    audio->PlayLoopSoundEffect(kTick);
    audio->PlayLoopSoundEffect(kTick);  // already repeating: not doubled
    runTo(0.45);
    const std::vector<engine::AudioEvent> ticks = events(Kind::OneShot);
    // The first tick sounds at once and four gaps of at least 0.09 s follow, so the fifth comes no
    // earlier than 0.36 s. A doubled loop would give more.
    ASSERT_EQ(ticks.size(), 5u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i].time - ticks[i - 1].time, 0.09 - 1e-6) << i;
        EXPECT_LE(ticks[i].time - ticks[i - 1].time, 0.09 + kFrame + 1e-6) << i;
    }
    EXPECT_EQ(audio->SoundEffectLoop, std::vector<std::string>{kTick});

    audio->StopLoopSoundEffect(kTick);
    runTo(1.0);
    // More than half a second passes without a sixth tick, so stopping ends the repeats and does
    // not merely remove the path from the list.
    EXPECT_EQ(events(Kind::OneShot).size(), 5u);
    EXPECT_TRUE(audio->SoundEffectLoop.empty());

    // Any effect ends the repeats, though the path stays wanted; asking again resumes them.
    audio->PlayLoopSoundEffect(kTick);
    audio->PlayOneShot(kCoin);
    runTo(1.45);
    std::vector<engine::AudioEvent> heard = events(Kind::OneShot);
    // Five ticks from the first part, then one more tick and the coin that ended the repeats.
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_EQ(heard[5].clipName, "tick");
    EXPECT_EQ(heard[6].clipName, "coin_collect");
    EXPECT_EQ(audio->SoundEffectLoop, std::vector<std::string>{kTick});
    audio->PlayLoopSoundEffect(kTick);
    runTo(1.5);
    // Only 0.05 s have passed since the loop was asked for again, less than the clip's 0.09 s, so
    // exactly one new tick is expected.
    EXPECT_EQ(events(Kind::OneShot).size(), 8u);

    audio->StopAllLoopSoundEffect();
    runTo(2.0);
    EXPECT_EQ(events(Kind::OneShot).size(), 8u);
}

// ---- music -----------------------------------------------------------------------------------

TEST_F(AudioControllerTest, BothMusicPathsStopAsOneLinearHalfSecondFadeOfTheWholeSource) {
    // The music stopped below is song_a although the paths passed are others: the fade acts on the
    // source, whatever it is playing.
    audio->PlayLoop(kSongA);
    ASSERT_EQ(events(Kind::Play).size(), 1u);
    EXPECT_EQ(events(Kind::Play)[0].clipName, "song_a");
    EXPECT_TRUE(events(Kind::Play)[0].loop);
    audio->SoundEffectLoop = {Audio::BACKGROUND, Audio::BACKGROUND2};

    // The play controller passes both music paths in one frame; the second fade replaces the first.
    runTo(0.1);
    audio->StopBackgroundMusic(Audio::BACKGROUND);
    audio->StopBackgroundMusic(Audio::BACKGROUND2);
    runTo(0.35);
    // The fade runs from 0.1 to 0.6, so 0.35 is its midpoint and a linear fade is at half volume
    // there.
    EXPECT_NEAR(source->volume(), 0.5f, 0.04f);
    runTo(0.58);
    EXPECT_TRUE(source->isPlaying());
    runTo(0.6 + kFrame);
    EXPECT_FALSE(source->isPlaying());
    const std::vector<engine::AudioEvent> stops = events(Kind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].clipName, "song_a");
    // The volume returns to full once the source has stopped, so the next track does not start
    // silent.
    EXPECT_EQ(source->volume(), 1.0f);
    // The path given with the second stop has left the list, while the one from the replaced fade
    // stays in it.
    EXPECT_EQ(audio->SoundEffectLoop, std::vector<std::string>{Audio::BACKGROUND});
}

TEST_F(AudioControllerTest, StoppingAgainMidFadeStartsOverFromFullVolume) {
    audio->PlayLoop(kSongA);
    audio->StopBackgroundMusic(Audio::BACKGROUND);
    runTo(0.3);
    // After 0.3 s of a 0.5 s fade, 1 - 0.3 / 0.5 = 0.4 of the volume is left.
    EXPECT_NEAR(source->volume(), 0.4f, 0.04f);
    audio->StopBackgroundMusic(Audio::BACKGROUND);
    runTo(0.3 + kFrame);
    // One frame into the new fade the volume is back near full, so it starts from 1 and not from
    // the 0.4 reached before.
    EXPECT_GT(source->volume(), 0.95f);
    // The first fade would have ended at 0.5 and the second ends at 0.8, so music still playing
    // here shows that the first was dropped.
    runTo(0.75);  // past the end of the first fade
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(events(Kind::Stop).empty());
    runTo(0.8 + kFrame);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(events(Kind::Stop).size(), 1u);
    EXPECT_GE(events(Kind::Stop)[0].time - start, 0.8 - 1e-6);
}

// Asking for a track cancels the fade whether or not music is switched on. With music on, song_b
// replaces song_a; with it off, no new track starts and song_a plays on at full volume.
TEST_F(AudioControllerTest, PlayLoopDuringAFadeKeepsMusicAtFullVolume) {
    struct Case {
        bool musicOn;
        const char* playing;  // what the source holds afterwards
        std::size_t plays;
    };
    for (const Case c : {Case{true, "song_b", 2}, Case{false, "song_a", 1}}) {
        SCOPED_TRACE(c.musicOn ? "music on" : "music off");
        startOver();
        audio->PlayLoop(kSongA);
        audio->StopBackgroundMusic(Audio::BACKGROUND);
        runTo(0.2);
        record().IsMusic = c.musicOn;
        audio->PlayLoop(kSongB);
        EXPECT_EQ(source->volume(), 1.0f);
        // Checks the last volume the audio system was told as well as the value the source
        // reports.
        EXPECT_EQ(lastVolume(), 1.0f);
        runTo(1.5);  // long past the end the fade would have had
        EXPECT_TRUE(source->isPlaying());
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_EQ(source->clip()->name(), c.playing);
        EXPECT_EQ(events(Kind::Play).size(), c.plays);
        EXPECT_EQ(source->volume(), 1.0f);
        // The old track only gives way to a new one, and no fade completes.
        EXPECT_EQ(events(Kind::Stop).size(), c.plays - 1);
    }
}

TEST_F(AudioControllerTest, AMissingClipIsRetriedOnEveryRequestUntilItExists) {
    int loads = 0;
    bool exists = false;
    // Counts how often the clip is asked for, and returns null until exists is set, so one test
    // can show both failure and recovery.
    Clips::add(kMissing, [&]() -> std::shared_ptr<engine::AudioClip> {
        ++loads;
        return exists ? silentClip("late", 0.2) : nullptr;
    });

    audio->PlayOneShot(kMissing);
    audio->PlayLoop(kMissing);
    EXPECT_EQ(loads, 2);
    // A failed load must not be cached, or the clip would stay silent after it became available.
    EXPECT_FALSE(audio->AudioClips.contains(kMissing));
    EXPECT_TRUE(world->service<engine::AudioSystem>().recorded().empty());
    // An effect that could not be played opens no window, so it does not cause the next click or
    // hit to be dropped.
    EXPECT_FALSE(audio->haveOtherSoundPlay);

    exists = true;
    audio->PlayOneShot(kMissing);
    // Leaves time for the window opened by the first play to close before the second request.
    runTo(0.2);
    audio->PlayOneShot(kMissing);
    EXPECT_EQ(loads, 3);  // cached once found
    EXPECT_EQ(events(Kind::OneShot).size(), 2u);
    Clips::add(kMissing, nullptr);  // the builder refers to this test's locals
}

}  // namespace
