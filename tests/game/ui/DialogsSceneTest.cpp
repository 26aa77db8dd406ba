/*
 * Drives the dialogs scene with simulated taps and swipes and checks what its showcase page does:
 * a rewarded video from loading to payout, a five-page snap list, a toast and a sample popup. The
 * shared fixture loads the scene and looks up the showcase and its video button; the tests then
 * step frames and read the widgets back. One derived fixture makes the ad network fail so that
 * retries can be counted. Another runs at two screen sizes and writes pictures when an environment
 * variable names a folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/DialogsScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdButton.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogShowcase.h"
#include "game/ui/Popup.h"
#include "game/ui/SnapScrollRect.h"
#include "game/ui/Toast.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/GameHarness.h"

namespace {

using quenvale::DialogShowcase;

// Counted in frames, not seconds, because the retries are compared with the engine's frame
// counter.
constexpr int kRetryFrames = 300;

/// Lines containing `needle`, with the frame each was written in.
class LogWatch {
public:
    // The sink holds a raw pointer to this object. Copying is deleted because the end of a copy
    // would clear the sink while the first watch still relies on it.
    explicit LogWatch(std::string needle) : needle_(std::move(needle)) { engine::Log::setSink(&capture, this); }
    // Sets the sink to null rather than back to an earlier one, so two watches must not overlap.
    ~LogWatch() { engine::Log::setSink(nullptr, nullptr); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    std::vector<std::int64_t> frames;

private:
    static void capture(engine::LogLevel, std::string_view line, void* user) {
        auto* self = static_cast<LogWatch*>(user);
        // Two matching lines in one frame leave the same number twice, so a reader who wants
        // distinct frames has to fold them.
        if (line.find(self->needle_) != std::string_view::npos) self->frames.push_back(engine::Time::frameCount());
    }
    std::string needle_;
};

/// The dialogs scene booted headless, with the network answering as `mode` says.
class DialogsSceneTest : public testing_support::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        loadScene(content::scenes::kDialogsScene);
        step();
        showcase = world->findObjectOfType<DialogShowcase>();
        // A fatal failure during set-up keeps googletest from running the test body, so the tests
        // use both pointers without checking them again.
        ASSERT_NE(showcase, nullptr);
        ASSERT_NE(showcase->AdController(), nullptr) << "the page made its rewarded-video controller";
        video = showcase->gameObject().getComponentInChildren<quenvale::AdButton>();
        ASSERT_NE(video, nullptr);
    }

    void tapButton(const std::string& name) {
        engine::Transform* button = showcase->transform().find(name);
        // The assertion returns from this helper only. With a missing button the test is marked
        // failed, but the caller carries on without a tap.
        ASSERT_NE(button, nullptr) << name;
        tap(centreOf(*button));
    }
    /// Steps until `done` holds, at most `frames` frames; false if it never did.
    template <class Done>
    bool stepUntil(Done done, int frames) {
        // `done` is asked before each step, so a condition that already holds costs no frame, and
        // once more at the end, so one met by the last step still counts. With 5 frames and no
        // success that makes 5 steps and 6 calls; `done` must therefore have no side effects.
        for (int i = 0; i < frames && !done(); ++i) step();
        return done();
    }
    // Null while no ad is up; ask again after stepping instead of keeping the pointer.
    const sdk::adnetwork::AdOverlay* overlay() const { return sdk::adnetwork::AdNetwork::current().showing(); }
    // Needs the spinner shown and the icon hidden. A button showing neither is not spinning
    // either, which is why the test below checks the icon separately.
    bool spinning() const { return video->Load->gameObject().activeSelf() && !video->Icon->gameObject().activeSelf(); }
    std::string rewardsShown() const { return showcase->TextRewards->text; }

    DialogShowcase* showcase = nullptr;
    quenvale::AdButton* video = nullptr;
};

TEST_F(DialogsSceneTest, TheVideoButtonSpinsThenPlaysTheVideoToItsEndAndTheRewardCountsOnceTheFrameAfter) {
    ASSERT_TRUE(spinning());
    EXPECT_FALSE(video->Button->enabled());
    const float turnedFrom = video->Load->transform().localRotation();
    step(20);
    EXPECT_NE(video->Load->transform().localRotation(), turnedFrom) << "the spinner turns while loading";

    ASSERT_TRUE(stepUntil([&] { return showcase->AdController()->IsAdLoaded(); }, 120));
    // One more frame lets the button react to the loaded ad before its icon and enabled state are
    // read.
    step();
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(video->Icon->gameObject().activeSelf());
    EXPECT_TRUE(video->Button->enabled());

    tapButton("ButtonVideo");
    ASSERT_TRUE(stepUntil([&] { return overlay() != nullptr; }, 5)) << "the video takes the screen";
    // Taken once the video is up. The wait below may step up to 1200 frames, and an exact match
    // afterwards shows that none of them advanced the game's clock.
    const double gameTime = world->time().frameTime;
    ASSERT_TRUE(stepUntil([&] { return overlay()->closeButton().has_value(); }, 20 * 60));
    EXPECT_EQ(world->time().frameTime, gameTime) << "no game time passes under the video";
    EXPECT_EQ(rewardsShown(), "REWARDS 0");

    // Copied before the press, because the overlay is gone once the release has been handled.
    const engine::Vec2 close = *overlay()->closeButton();
    // Press and release are sent separately so that the frames after the release can be counted
    // one by one.
    press(close);
    step();
    release(close);
    int framesToReward = 0;
    // The cap of 5 lies above the allowed 2, so a late reward fails on its count and a missing one
    // ends the loop.
    while (showcase->Rewards == 0 && framesToReward < 5) {
        step();
        ++framesToReward;
    }
    EXPECT_EQ(showcase->Rewards, 1);
    EXPECT_LE(framesToReward, 2) << "the video closes in the release's frame, the reward lands in the next";
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(rewardsShown(), "REWARDS 1");
    step(120);
    EXPECT_EQ(showcase->Rewards, 1) << "handed over once";
}

TEST_F(DialogsSceneTest, SwipingTheSnapListTurnsOnePageAndMarksIt) {
    quenvale::SnapScrollRect* list = showcase->SnapList.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(showcase->TextPage->text, "PAGE 1 / 5");
    // Drags in ten equal moves, one per frame, then waits half a second for the list to settle. A
    // `dx` of -120 gives offsets of -12, -24 and so on to -120.
    auto swipe = [&](float dx) {
        const engine::Vec2 start = centreOf(*list);
        press(start);
        step();
        for (int i = 1; i <= 10; ++i) {
            move(start + engine::Vec2{dx * static_cast<float>(i) / 10.0f, 0});
            step();
        }
        release(start + engine::Vec2{dx, 0});
        step();
        stepSeconds(0.5);
    };
    swipe(-120);  // well under half a card, yet past the swipe threshold
    // Index counts downwards as the list moves left: page 2 is -1 and puts the content at -1 * 560
    // = -560. The dots count up from 0, so dot 1 belongs to page 2.
    EXPECT_EQ(list->Index, -1);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition().x, -560.0f);
    EXPECT_EQ(showcase->TextPage->text, "PAGE 2 / 5");
    EXPECT_EQ(showcase->PageDots[1]->color.a, 1.0f);
    EXPECT_LT(showcase->PageDots[0]->color.a, 1.0f);
    // The first swipe goes from -1 back to 0; the second has no page left and must leave the index
    // at 0 instead of 1.
    swipe(120);
    swipe(120);  // the first card is the end
    EXPECT_EQ(list->Index, 0);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition().x, 0.0f);
    EXPECT_EQ(showcase->TextPage->text, "PAGE 1 / 5");
}

class DialogsSceneFailingTest : public DialogsSceneTest {
protected:
    // Set in the constructor because googletest runs it before SetUp, so the mode is in place when
    // the scene loads.
    DialogsSceneFailingTest() { adsMode = sdk::adnetwork::FillMode::Fail; }
};

TEST_F(DialogsSceneFailingTest, TheVideoButtonKeepsSpinningAndRetriesEveryThreeHundredFrames) {
    LogWatch retries("Ad reloading by time interval");
    // 910 frames hold three multiples of 300 wherever the counter starts. A fourth would fit only
    // if the first came within the first ten frames.
    step(3 * kRetryFrames + 10);
    EXPECT_TRUE(spinning());
    EXPECT_FALSE(video->Button->enabled());
    // Every controller of the root (the page's and the lost-run dialogs') retries on the same frames.
    const std::set<std::int64_t> retryFrames(retries.frames.begin(), retries.frames.end());
    ASSERT_EQ(retryFrames.size(), 3u);
    for (const std::int64_t frame : retryFrames) EXPECT_EQ(frame % kRetryFrames, 0) << frame;

    tapButton("ButtonVideo");
    step(10);
    EXPECT_EQ(overlay(), nullptr) << "a button still loading ignores taps";
}

TEST_F(DialogsSceneTest, TheToastAndTheSamplePopupOpenFromTheirButtonsAndThePopupClosesFromEach) {
    quenvale::DialogManager& dialogs = *quenvale::GameController::DialogManager;
    tapButton("ButtonToast");
    ASSERT_NE(dialogs.Toast(), nullptr);
    EXPECT_TRUE(dialogs.Toast()->gameObject().activeSelf());
    EXPECT_EQ(dialogs.Toast()->Text->text, DialogShowcase::TOAST_TEXT);
    stepSeconds(1.3);
    EXPECT_FALSE(dialogs.Toast()->gameObject().activeSelf());

    quenvale::Popup& popup = *showcase->SamplePopup;
    // The popup is opened afresh for each button, and the waits let it finish opening and closing
    // before its state is read.
    for (const char* closer : {"Group/ButtonClaim", "Group/ButtonLater", "Group/ButtonClose"}) {
        tapButton("ButtonPopup");
        stepSeconds(0.5);
        ASSERT_TRUE(popup.gameObject().activeSelf()) << closer;
        engine::Transform* button = popup.transform().find(closer);
        ASSERT_NE(button, nullptr) << closer;
        tap(centreOf(*button));
        stepSeconds(0.4);
        EXPECT_FALSE(popup.gameObject().activeSelf()) << closer;
    }
}

}  // namespace

namespace {


/// Pictures of the scene with each dialog up, written to $QUENVALE_DIALOG_SHOTS (a folder) for a
/// person to look at; skipped when it is not set.
class DialogsSceneShots : public DialogsSceneTest, public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    // googletest sets the parameter before it constructs the fixture, so the size is known
    // whenever start-up asks for the configuration.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(GameHarness::startupConfig(), GetParam());
    }

    /// Runs one frame drawn offscreen at the output size (a frame under an ad draws only the ad)
    /// and writes it.
    void shoot(const std::filesystem::path& folder, const std::string& name) {
        writeShot(GetParam(), folder, name);
    }
};

TEST_P(DialogsSceneShots, PopupToastAndVideo) {
    const char* folder = std::getenv("QUENVALE_DIALOG_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_DIALOG_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    // Waits for the ad so that the page is pictured with its video ready and the later tap on the
    // button can play it.
    ASSERT_TRUE(stepUntil([&] { return showcase->AdController() && showcase->AdController()->IsAdLoaded(); }, 120));
    shoot(folder, "dialogs-page");
    const engine::Vec2 strip = centreOf(*showcase->SnapList);
    press(strip);
    step();
    for (int i = 1; i <= 10; ++i) {
        move(strip + engine::Vec2{-24.0f * static_cast<float>(i), 0});
        step();
    }
    // Taken while the finger is still down, 240 units left of the start, to catch the list between
    // pages.
    shoot(folder, "dialogs-snaplist-dragging");
    release(strip + engine::Vec2{-240, 0});
    stepSeconds(0.5);
    shoot(folder, "dialogs-snaplist-page2");
    tapButton("ButtonPopup");
    stepSeconds(0.6);
    shoot(folder, "dialogs-popup");
    showcase->SamplePopup->Hide();
    stepSeconds(0.4);
    tapButton("ButtonToast");
    stepSeconds(0.5);
    shoot(folder, "dialogs-toast");
    // With the half second before the picture this makes 1.5 seconds, longer than the 1.3 after
    // which the toast test finds it gone.
    stepSeconds(1.0);
    tapButton("ButtonVideo");
    ASSERT_TRUE(stepUntil([&] { return overlay() != nullptr; }, 5));
    step(6 * 60);  // the video's own clock: no game time passes under it
    shoot(folder, "dialogs-video");
    ASSERT_TRUE(stepUntil([&] { return overlay()->closeButton().has_value(); }, 20 * 60));
    step(60);  // the close button settles in
    shoot(folder, "dialogs-video-end");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogsSceneShots, ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             // Gives names such as 720x1280; googletest accepts only letters,
                             // digits and underscores here.
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
