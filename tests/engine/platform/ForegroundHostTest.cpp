/*
 * Exercises the host that lets a foreground take over the screen from the running game. A test
 * opens a FakeForeground, which takes over at the next frame; from then on frame() receives the
 * time and the pointer events and draw() paints, while the game's clock, hooks, sound and input
 * are held. Setting isClosed hands the next frame back to the game. The tests compare what the
 * fake recorded with what the game's side saw.
 */
#include "engine/platform/Foreground.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using Kind = PointerEvent::Kind;

/// A foreground that notes what reaches it and closes when told to.
class FakeForeground final : public engine::Foreground {
public:
    // Adds up time and copies the events, because the span is the caller's and the tests read the
    // events after the frame has ended.
    void frame(float deltaSeconds, std::span<const PointerEvent> pointer) override {
        clock += deltaSeconds;
        ++frames;
        events.insert(events.end(), pointer.begin(), pointer.end());
    }
    void draw(engine::RenderContext& context) override {
        ++draws;
        const auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        // The quad covers the whole game screen in opaque red, the colour the bar test looks for
        // pixel by pixel.
        const Vec2 wholeScreen[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
        context.drawQuadPixels(nullptr, wholeScreen, {0, 0}, {1, 1}, engine::Color{1, 0, 0, 1});
    }
    // Reports a flag that the test sets from outside, so a close takes effect when the host next
    // asks.
    bool closed() const override { return isClosed; }

    double clock = 0.0;
    int frames = 0;
    int draws = 0;
    std::vector<PointerEvent> events;
    bool isClosed = false;
};

/// The game's side: what its hooks saw.
struct GameSide : engine::Behaviour {
    int updates = 0;
    int fixedUpdates = 0;
    // Keeps the order of the calls as well as their number: a pause followed by a resume reads
    // {true, false}.
    std::vector<bool> pauses;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class ForegroundHostTest : public testing_support::EngineTest {
protected:
    engine::ForegroundHost& host() { return engine::ForegroundHost::current(); }

    // The test shares ownership with the host, so it can set isClosed and still read the counters
    // after the host has let go. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    std::shared_ptr<FakeForeground> openForeground() {
        auto foreground = std::make_shared<FakeForeground>();
        EXPECT_TRUE(host().open(foreground));
        return foreground;
    }
};

TEST_F(ForegroundHostTest, TheGameStandsStillWhileTheForegroundKeepsItsOwnClock) {
    auto& game = engine::GameObject::create("Game").addComponent<GameSide>();
    step(3);
    // A hook on each phase writes down the phase's name, so the list shows exactly which parts of
    // a frame ran.
    std::vector<std::string> phasesRun;
    for (std::size_t p = 0; p < engine::kFramePhaseCount; ++p) {
        const auto phase = static_cast<engine::FramePhase>(p);
        world->onPhase(phase, [&phasesRun, phase] { phasesRun.emplace_back(engine::phaseName(phase)); });
    }
    const engine::TimeState before = world->time();
    const int updatesBefore = game.updates;
    const int fixedBefore = game.fixedUpdates;

    auto foreground = openForeground();
    EXPECT_TRUE(host().busy());
    EXPECT_EQ(host().showing(), nullptr) << "it takes the screen at the next frame";
    // Drops whatever was noted before the takeover, so the count below covers the 30 suspended
    // frames alone.
    phasesRun.clear();
    for (int i = 0; i < 30; ++i) world->runFrame(1.0f / 30.0f);

    EXPECT_EQ(host().showing(), foreground.get());
    // Each suspended frame runs the Platform phase and no other, which gives 30 equal entries.
    EXPECT_EQ(phasesRun, std::vector<std::string>(30, "Platform"));
    EXPECT_EQ(world->time().frameCount, before.frameCount);
    EXPECT_EQ(world->time().frameTime, before.frameTime);
    EXPECT_EQ(game.updates, updatesBefore);
    EXPECT_EQ(game.fixedUpdates, fixedBefore);
    EXPECT_EQ(foreground->frames, 30);
    // 30 frames of 1/30 s make one second on the foreground's clock, while the game's frame time
    // has not moved. The tolerance covers float rounding of 1/30.
    EXPECT_NEAR(foreground->clock, 1.0, 1e-5);
    // The length of the last frame is still known outside the game's clock.
    EXPECT_FLOAT_EQ(world->runDeltaTime(), 1.0f / 30.0f);
    EXPECT_EQ(world->suspendedFrames(), 30);

    foreground->isClosed = true;
    phasesRun.clear();
    // The close is noticed at the start of this same step, so no frame is lost between foreground
    // and game.
    step();
    EXPECT_FALSE(host().busy());
    EXPECT_EQ(phasesRun.size(), engine::kFramePhaseCount) << "the frame after the close is the game's";
    EXPECT_EQ(world->time().frameCount, before.frameCount + 1);
    // Game time grows by one ordinary frame and not by the second spent in the foreground, so
    // nothing has to catch up.
    EXPECT_DOUBLE_EQ(world->time().frameTime, before.frameTime + kFrame);
    EXPECT_EQ(game.updates, updatesBefore + 1);
}

TEST_F(ForegroundHostTest, PauseAndResumeHooksRunOnceEachAndTheSoundIsHeldMeanwhile) {
    auto& game = engine::GameObject::create("Game").addComponent<GameSide>();
    auto& music = engine::GameObject::create("Music").addComponent<engine::AudioSource>();
    music.setClip(audio_test::tone("music", 0.5));
    // Looping matters: the half-second tone could otherwise end by itself and spoil the last
    // check.
    music.loop = true;
    music.play();
    step();
    auto& audio = world->service<engine::AudioSystem>();
    engine::RecordingAudioBackend& recorder = *audio.recorder();
    // Forgets the events of the set-up, so the counts below belong to the takeover.
    recorder.clear();

    auto foreground = openForeground();
    EXPECT_TRUE(game.pauses.empty()) << "nothing happens before the next frame";
    // Twenty frames rather than one, so a hook or PauseAll repeated in each frame would show.
    step(20);
    EXPECT_EQ(game.pauses, std::vector<bool>{true});
    EXPECT_TRUE(audio.suspended());
    EXPECT_EQ(recorder.count(engine::AudioEvent::Kind::PauseAll, ""), 1u);
    EXPECT_EQ(recorder.count(engine::AudioEvent::Kind::ResumeAll, ""), 0u);

    foreground->isClosed = true;
    step(5);
    EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(audio.suspended());
    EXPECT_EQ(recorder.count(engine::AudioEvent::Kind::ResumeAll, ""), 1u);
    EXPECT_EQ(audio.nowPlaying().size(), 1u) << "the music plays on";
}

TEST_F(ForegroundHostTest, TheForegroundHasThePointerAndTheGameNeverSeesHalfATouch) {
    engine::UiBuilder canvas = engine::UiBuilder::canvas("Canvas");
    int clicks = 0;
    // The point is the button's position and serves for every touch below, so position alone can
    // never explain a missing click.
    constexpr Vec2 kButton{360, 640};
    canvas.child("Button").anchor({0, 0}).position(kButton).size({200, 100}).image(nullptr).button([&] { ++clicks; });
    auto& input = engine::Input::current();
    input.press(kButton);
    step();
    ASSERT_TRUE(input.pointerHeld());

    auto foreground = openForeground();
    step();
    // The game gets a cancel in place of a release; a plain release over the button would have
    // clicked it.
    EXPECT_FALSE(input.pointerHeld()) << "the held press is let go";
    EXPECT_EQ(clicks, 0) << "a cancelled touch clicks nothing";

    input.press(kButton);
    input.release(kButton);
    input.press(kButton);  // still down on the foreground when it closes
    step();
    // All three events reach the foreground in order, and none of them the game.
    ASSERT_EQ(foreground->events.size(), 3u);
    EXPECT_EQ(foreground->events[0].kind, Kind::Press);
    EXPECT_EQ(foreground->events[1].kind, Kind::Release);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(input.pointerHeld());

    foreground->isClosed = true;
    step();
    // The game never saw this touch begin, so its move and release must be swallowed: neither a
    // click nor a released flag may come out.
    input.move(kButton);
    input.release(kButton);  // the end of the touch that began on the foreground
    step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(input.pointerReleasedThisFrame());

    input.press(kButton);
    input.release(kButton);
    step();
    EXPECT_EQ(clicks, 1) << "the next touch is the game's";
}

TEST_F(ForegroundHostTest, OnlyTheForegroundIsDrawnAndOnlyInFramesThatAreDrawn) {
    auto& render = world->service<engine::RenderSystem>();
    int worldOverlays = 0;
    // The overlay belongs to the world's own drawing, so its counter tells whether the world was
    // drawn.
    render.addOverlay(0, [&](engine::RenderContext&) { ++worldOverlays; });
    step();
    ASSERT_EQ(worldOverlays, 1);

    auto foreground = openForeground();
    // With drawing off the foreground still runs its frames, but draw() must not be called.
    render.setDrawing(false);
    step(3);
    EXPECT_EQ(foreground->draws, 0);
    render.setDrawing(true);
    const long drawnBefore = render.framesDrawn();
    step(2);
    EXPECT_EQ(foreground->draws, 2);
    EXPECT_EQ(render.framesDrawn(), drawnBefore + 2);
    // An extra render outside the frame loop follows the same rule: the foreground is painted, the
    // world is not.
    render.renderFrame();  // a screenshot while it shows
    EXPECT_EQ(foreground->draws, 3);
    EXPECT_EQ(worldOverlays, 1);

    foreground->isClosed = true;
    step();
    EXPECT_EQ(worldOverlays, 2);
    EXPECT_EQ(foreground->draws, 3);
}

/// A screenshot run whose output is wider than the game's portrait screen.
class ForegroundBetweenBarsTest : public ForegroundHostTest {
protected:
    // The 90 by 160 screen keeps its size in the 320 by 160 output, which leaves bars at left and
    // right. The offscreen backend lets the test read the pixels back.
    engine::StartupConfig startupConfig() const override {
        engine::StartupConfig config;
        config.screen = {90, 160};
        config.output = engine::ScreenSize{320, 160};
        config.render = engine::RenderBackendKind::Offscreen;
        return config;
    }
};

TEST_F(ForegroundBetweenBarsTest, TheForegroundFillsTheGameAreaAndTheBarsStay) {
    auto& render = world->service<engine::RenderSystem>();
    openForeground();
    step();
    engine::Image frame;
    ASSERT_TRUE(render.backend()->readPixels(frame));
    ASSERT_EQ(frame.width(), 320);
    constexpr engine::Image::Pixel kRed{255, 0, 0, 255};
    // Bad pixels are counted and checked once, so a failure gives one message and not thousands.
    int wrong = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            // The spare width is 320 - 90 = 230, so each bar is 115 wide and the game covers
            // columns 115 to 204.
            const bool inGame = x >= 115 && x < 205;
            if (frame.at(x, y) != (inGame ? kRed : engine::SdlRenderBackend::kBarColor)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ForegroundHostTest, OneForegroundAtATime) {
    auto first = openForeground();
    EXPECT_FALSE(host().open(std::make_shared<FakeForeground>())) << "one is queued";
    step();
    EXPECT_FALSE(host().open(std::make_shared<FakeForeground>())) << "one is showing";
    // Null is refused as well, and the refusal leaves the one that is showing in place.
    EXPECT_FALSE(host().open(nullptr));
    first->isClosed = true;
    step();
    EXPECT_FALSE(host().busy());
    // Once the host is free again, the next open is accepted.
    EXPECT_TRUE(host().open(std::make_shared<FakeForeground>()));
}

}  // namespace
