/*
 * Feeds key and controller events into the running game and checks that they do what a finger
 * would: start a run, fire, slide the cannon, move through dialogs and close them, and end a video
 * ad. The fixture's helpers press and release with a frame after each, while tests that need a
 * held key talk to the controls directly. States such as a lost run or an open dialog are mostly
 * set up by direct calls, so that the key under test is the step that matters. A parameterised
 * fixture writes pictures of the focus ring on request.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/DialogAdDailyReward.h"
#include "game/ui/DialogDailyMission.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogIdleEarn.h"
#include "game/ui/DialogLevelClear.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogRateUs.h"
#include "game/ui/DialogSecondChance.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/MenuUI.h"
#include "game/weapons/Canon.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using engine::Controls;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using quenvale::Game_Status;
using quenvale::GameController;

// Returns a reference, so an assignment through it changes the running game's data.
quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

/// The real game played with the keys and a game controller only.
class KeyboardPlayTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        stepSeconds(0.5);  // the menu has come in
    }
    Controls& controls() { return Controls::current(); }
    engine::FocusNavigator& focus() { return engine::FocusNavigator::current(); }
    // The step between down and up lets a frame see the key held; the second step lets the release
    // be handled before the caller looks.
    void key(Key k) {
        controls().keyDown(k);
        step();
        controls().keyUp(k);
        step();
    }
    void padButton(PadButton b) {
        controls().padButtonDown(b);
        step();
        controls().padButtonUp(b);
        step();
    }
    // A null button gives false; without that test it would equal an empty focus and pass.
    bool focusedOn(const engine::Button* button) { return button && focus().focused() == button; }
    float fingerWorldX() { return engine::Camera::main()->screenToWorld(engine::Input::current().pointerPosition()).x; }
    static bool isOpen(const quenvale::Popup& dialog) { return dialog.gameObject().activeSelf(); }
    /// Loses a run at the first level with the second chance spent.
    quenvale::DialogGameOver& loseRun() {
        // Cleared before the run is lost, so that the loss leads to the result dialog and not to
        // the offer of a second chance.
        data().FirstDie = false;
        // Needs the menu to be open: the held key starts the run there, and only then is the run
        // ended.
        controls().keyDown(Key::Space);
        step(2);
        controls().keyUp(Key::Space);
        step();
        play().GameOver();
        // Gives the dialog time to come in. Whether it really opened is left to the caller to
        // check.
        stepSeconds(0.6);
        return *GameController::DialogManager->DialogGameOver();
    }
};

/// A way of each device to start the run, fire and slide the cannon to the right.
struct Player {
    const char* name;
    std::function<void(Controls&)> fire;
    std::function<void(Controls&)> slideRight;
    // Has to undo both actions above, or the next player would begin with input still held.
    std::function<void(Controls&)> letGo;
};

TEST_F(KeyboardPlayTest, KeysAndControllersStartTheRunFireAndSlideTheCannonAsAFingerDoes) {
    const Player players[] = {
        {"keyboard", [](Controls& c) { c.keyDown(Key::Space); }, [](Controls& c) { c.keyDown(Key::D); },
         [](Controls& c) {
             c.keyUp(Key::Space);
             c.keyUp(Key::D);
         }},
        {"controller", [](Controls& c) { c.padAxis(PadAxis::TriggerRight, 1.0f); },
         [](Controls& c) { c.padAxis(PadAxis::LeftX, 1.0f); }, [](Controls& c) { c.releaseAll(); }},
    };
    for (const Player& player : players) {
        SCOPED_TRACE(player.name);
        // From the second player on the previous run is still going, so it is taken back to the
        // start first.
        if (play().GameStatus != Game_Status::START) {
            play().ContinueGameOver();
            stepSeconds(0.5);
        }
        ASSERT_EQ(play().GameStatus, Game_Status::START);
        const float startX = canon().transform().position().x;
        player.fire(controls());
        step(2);
        EXPECT_EQ(play().GameStatus, Game_Status::PLAYING) << "the press on the open menu starts the run";
        stepSeconds(0.3);
        // Firing is checked before any slide, so that the position check next to it shows the
        // start press alone does not move the cannon.
        EXPECT_TRUE(canon().IsShooting()) << "the finger is down: the cannon fires";
        EXPECT_NEAR(canon().transform().position().x, startX, 0.05f) << "firing alone keeps it in place";

        player.slideRight(controls());
        stepSeconds(0.3);
        const float x = canon().transform().position().x;
        EXPECT_GT(x, startX + 0.5f);
        stepSeconds(1.5);
        // Half the cannon's width in world units: collider width times scale, halved. The centre
        // has to stop that far short of the field's edge, so an extent of 3 and a half width of
        // 0.5 would give 2.5.
        const float half = canon().BoxShape->size().x * canon().transform().localScale().x * 0.5f;
        EXPECT_NEAR(canon().transform().position().x, field().HorzExtent - half, 0.05f)
            << "the finger at the right edge: the cannon stops where the field does";
        // The finger may go on past the cannon, which is held back by the field.
        EXPECT_GT(fingerWorldX(), canon().transform().position().x);

        player.letGo(controls());
        stepSeconds(0.2);
        EXPECT_FALSE(canon().IsShooting());
        // Checked as well as the firing, since a pointer left down would carry over into the next
        // player's round.
        EXPECT_FALSE(engine::Input::current().pointerHeld());
    }
}

TEST_F(KeyboardPlayTest, TheKeyFingerLandsOnTheOpenMenuWhereverTheCannonStands) {
    for (const bool modes : {false, true}) {
        SCOPED_TRACE(modes ? "with the mode switch" : "level mode only");
        // Set before the menu is opened again, so that it comes up once without and once with the
        // mode switch.
        data().CurrentLevel = modes ? 9 : 0;
        play().MenuUI->Open();
        stepSeconds(0.5);
        const float y = 0.27f * static_cast<float>(engine::Screen::height());
        for (const float part : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
            // Covers the row from the first to the last pixel column. At a width of 720 the points
            // are 0, 71.9, 359.5, 647.1 and 719.
            const engine::Vec2 at{part * static_cast<float>(engine::Screen::width() - 1), y};
            const engine::RaycastResult hit = engine::EventSystem::current().raycast(at);
            // Asks who would take the press, which need not be the object that was hit.
            const engine::GameObject* taker =
                engine::ExecuteEvents::handlerFor<engine::PointerDownHandler>(hit.gameObject.get());
            ASSERT_NE(taker, nullptr) << part;
            EXPECT_EQ(taker->name(), "PlayArea") << part;
        }
    }
}

TEST_F(KeyboardPlayTest, TheFocusGoesThroughTheGameOverDialogAndEnterPressesContinue) {
    quenvale::DialogGameOver& over = loseRun();
    ASSERT_TRUE(isOpen(over));
    step();
    EXPECT_TRUE(focus().ringShown()) << "the keys were used: the ring shows at once";
    // Either button may come first, as the doubling button can be pressed only when its video is
    // ready.
    EXPECT_TRUE(focusedOn(over.ButtonX2Coin.get()) || focusedOn(over.ButtonContinue.get()));
    key(Key::Down);
    EXPECT_TRUE(focusedOn(over.ButtonContinue.get()));
    key(Key::Up);
    // Without a ready video there is nothing above to move to, so Up is checked only when the
    // button can be pressed.
    if (over.ButtonX2Coin->isInteractable()) {
        EXPECT_TRUE(focusedOn(over.ButtonX2Coin.get()));
    }
    // Back to CONTINUE, so that Enter does not press the video button.
    key(Key::Down);
    key(Key::Enter);
    stepSeconds(0.5);
    EXPECT_FALSE(isOpen(over));
    EXPECT_EQ(play().GameStatus, Game_Status::START);
    // Focus may be empty but must not stay on a button of the closed dialog.
    EXPECT_TRUE(focus().focused() == nullptr || focus().focused()->gameObject().activeInHierarchy())
        << "the ring moves on to the menu";
}

TEST_F(KeyboardPlayTest, EscPressesTheDialogsOwnWayOutAndNothingWhereItHasNone) {
    auto& dialogs = *GameController::DialogManager;
    // The shop: its back button.
    quenvale::DialogShopCanon& shop = *dialogs.DialogShopCanon();
    shop.Show(0);
    stepSeconds(0.5);
    // Makes sure that the key reaches this dialog and not another one lying over it.
    ASSERT_EQ(dialogs.TopDialog(), &shop);
    key(Key::Escape);
    stepSeconds(0.4);
    EXPECT_FALSE(isOpen(shop));

    // The second chance has no way out but its countdown.
    data().FirstDie = true;
    quenvale::DialogSecondChance& chance = *dialogs.DialogSecondChance();
    chance.Show();
    stepSeconds(0.5);
    // The controller's B button and Esc are both tried, since either counts as a way back.
    padButton(PadButton::B);
    key(Key::Escape);
    stepSeconds(0.3);
    EXPECT_TRUE(isOpen(chance));
    // Closed by a direct call, as no key does it, so that it is not in the way of the next part.
    chance.Hide();
    stepSeconds(0.4);

    // The lost run's result: CONTINUE, back to the menu.
    quenvale::DialogGameOver& over = loseRun();
    ASSERT_TRUE(isOpen(over));
    padButton(PadButton::B);
    stepSeconds(0.5);
    EXPECT_FALSE(isOpen(over));
    EXPECT_EQ(play().GameStatus, Game_Status::START);
    key(Key::Escape);  // nothing open
    EXPECT_EQ(dialogs.GetNumberActiveDialog(), 0);

    // A won level's bonus: CONTINUE, on to the menu.
    controls().keyDown(Key::Space);
    step(2);
    controls().keyUp(Key::Space);
    step();
    ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
    play().NextLevel();
    quenvale::DialogLevelClear& clear = *dialogs.DialogLevelClear();
    // The dialog does not have to open at once after the level is won. The loop waits up to 200
    // frames for it, and the assertion below catches one that never comes.
    for (int frame = 0; frame < 200 && !isOpen(clear); ++frame) step();
    stepSeconds(0.6);
    ASSERT_TRUE(isOpen(clear));
    key(Key::Escape);
    stepSeconds(0.5);
    EXPECT_FALSE(isOpen(clear));
}

// The dialogs of coming back each close with Esc through their close button; the daily reward,
// whose only button pays, stays until it is collected.
TEST_F(KeyboardPlayTest, EscClosesTheRewardSettingsAndRatingDialogsButNotTheDailyReward) {
    auto& dialogs = *GameController::DialogManager;
    const std::pair<const char*, quenvale::Popup*> closable[] = {
        {"idle earnings", dialogs.DialogIdleEarn()}, {"missions", dialogs.DialogDailyMission()},
        {"ad daily reward", dialogs.DialogAdDailyReward()}, {"settings", dialogs.DialogSetting()},
        {"rate us", dialogs.DialogRateUs()},
    };
    for (const auto& [name, dialog] : closable) {
        ASSERT_NE(dialog, nullptr) << name;
        dialog->Show();
        stepSeconds(0.5);
        // Another dialog on top would take the key and make the result meaningless.
        ASSERT_EQ(dialogs.TopDialog(), dialog) << name;
        key(Key::Escape);
        stepSeconds(0.4);
        EXPECT_FALSE(isOpen(*dialog)) << name;
    }
    quenvale::DialogDailyReward& daily = *dialogs.DialogDailyReward();
    // Read before the dialog is shown, so a payment on opening would be noticed as well as one on
    // Esc.
    const std::int32_t coins = data().Coin;
    daily.Show(0);
    stepSeconds(0.5);
    key(Key::Escape);
    stepSeconds(0.4);
    EXPECT_TRUE(isOpen(daily));
    EXPECT_EQ(data().Coin, coins) << "Esc pays nothing";
}

TEST_F(KeyboardPlayTest, AVideoAdClosesWithEscOnceItCanBeClosed) {
    quenvale::DialogGameOver& over = loseRun();
    for (int i = 0; i < 240 && !over.AdController->IsAdLoaded(); ++i) step();
    // One more frame lets the button follow the loaded ad before it is asked whether it can be
    // pressed.
    step();
    ASSERT_TRUE(over.ButtonX2Coin->isInteractable()) << "the doubling video is ready";
    // Focus is set directly; reaching the button with the arrow keys is covered by the game over
    // test.
    focus().focus(over.ButtonX2Coin.get());
    const std::int32_t before = data().Coin;
    key(Key::Enter);
    step(3);
    auto& network = sdk::adnetwork::AdNetwork::current();
    ASSERT_NE(network.showing(), nullptr) << "Enter pressed the video button";
    // Pressed while the close button is not there yet: the ad has to ignore it.
    key(Key::Escape);
    EXPECT_NE(network.showing(), nullptr) << "not before the video has played";
    // Reads the overlay anew in each pass and relies on the ad staying up until it is closed, as
    // nothing is pressed meanwhile.
    for (int i = 0; i < 20 * 60 && !network.showing()->closeButton(); ++i) step();
    ASSERT_TRUE(network.showing()->closeButton());
    key(Key::Escape);
    step(2);
    EXPECT_EQ(network.showing(), nullptr) << "Esc closes it";
    // The coins are read only after three seconds, so the payment need not land in the frame in
    // which the video closes.
    stepSeconds(3.0);
    EXPECT_GT(data().Coin, before) << "the reward is paid as after a tap on the close button";
}

/// Pictures of the focus ring written to $QUENVALE_FOCUS_SHOTS (a folder) for a person to look
/// at; skipped when it is not set.
class FocusShots : public KeyboardPlayTest, public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    // Only the output size differs between the runs; the parameter is set before the fixture is
    // constructed.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(GameHarness::startupConfig(), GetParam());
    }
};

TEST_P(FocusShots, MenuAndDialog) {
    const char* folder = std::getenv("QUENVALE_FOCUS_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_FOCUS_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    // Keys go first because the ring is shown once they have been used.
    key(Key::Down);
    key(Key::Left);
    stepSeconds(0.3);
    writeShot(GetParam(), folder, "focus-menu");
    quenvale::DialogGameOver& over = loseRun();
    ASSERT_TRUE(isOpen(over));
    key(Key::Down);
    stepSeconds(0.3);
    writeShot(GetParam(), folder, "focus-dialog");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FocusShots,
                         ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             // Names each run by its size, such as 1920x1080, which keeps the
                             // names distinct as googletest requires.
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
