/*
 * Checks the main menu on the real play stage: what upgrades cost and how they are shown, which
 * presses start a run, which dialogs the buttons open, and how coins fly into the balance. Most
 * tests write the shared record directly and then have the menu read it again, because its texts
 * and button colours are refreshed at certain moments and not on each change of the record. Taps
 * and frame steps then drive the menu as a player would. Two tests replace the process-wide link
 * opener and have to put it back. The picture tests at the end pose menu states and write images.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/GameController.h"
#include "game/common/GameLinks.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/DialogAdDailyReward.h"
#include "game/ui/DialogDailyMission.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/MenuUI.h"
#include "game/ui/ModeGame.h"
#include "game/ui/SlideToShoot.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::Game_Status;
using quenvale::MenuUI;

// The live record behind the menu. A write here changes the data but not what the menu already
// shows; the menu has to be reopened or told to refresh its prices.
quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

class MenuUITest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        // Time for the menu to arrive, so that taps meet its buttons where they come to rest.
        stepSeconds(0.5);  // the menu has come in
    }

    MenuUI& menu() { return *play().MenuUI; }

    // The first Text under the button holds its price. The button must have one, as the pointer is
    // used unchecked.
    static std::string priceOf(engine::Button& button) {
        return button.gameObject().getComponentInChildren<engine::Text>()->text;
    }
    // Compares the exact grey, half in each channel and fully opaque. Any other tint counts as not
    // greyed.
    static bool greyed(engine::Button& button) {
        return button.gameObject().getComponent<engine::UiImage>()->color == engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    }
    /// The saved record as it is on the disk now.
    std::string storedRecord() const {
        // Reads the raw XML, which lets a test look for a tag with its value, such as
        // <Coin>47</Coin>. A file that does not exist gives an empty string, and the search then
        // fails.
        std::ifstream file(dataDir / "store" / "Quenvale");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    /// Reopens the menu the way the play controller does after a run.
    void reopenMenu() {
        // Open reads the record again, and one frame lets the result take effect.
        menu().Open();
        step();
    }
};

TEST_F(MenuUITest, SuccessiveUpgradesCostTenPercentMoreTruncated) {
    // Enough for all 31 purchases, which together cost around 3600 coins, so none is refused.
    data().Coin = 100000;
    reopenMenu();
    std::vector<int> charged;
    for (int i = 0; i < 31; ++i) {
        const int before = data().Coin;
        tap(*menu().ButonUpgradeSpeed);
        charged.push_back(before - data().Coin);
    }
    // The price is kept with its fraction and cut off just when charging: 20, 22, 24.2, 26.62,
    // 29.28 are charged as 20, 22, 24, 26, 29. Carrying the cut value on would make the fifth 28
    // instead of 29.
    EXPECT_EQ(std::vector<int>(charged.begin(), charged.begin() + 8), (std::vector<int>{20, 22, 24, 26, 29, 32, 35, 38}));
    EXPECT_EQ(charged[10], 51);
    EXPECT_EQ(charged[20], 134);
    // The closest call of the series: 20 x 1.1^30 is about 348.99 and must still be charged as
    // 348, so rounding to the nearest coin would fail here.
    EXPECT_EQ(charged[30], 348);
    EXPECT_EQ(data().FireSpeed, 5 + 31);
    EXPECT_EQ(data().NumUpgradeSpeed, 31);
    step();
    EXPECT_EQ(menu().TextFireSpeed->text, "36 bps");
}

// Walks around the limit of one price: 21 coins against 22 are refused, 22 are accepted, and the
// next price of 24.2 is met by 24.
TEST_F(MenuUITest, APurchaseNeedsTheTruncatedPriceAndAShortBalanceGreysTheButton) {
    data().CoinUpgradeSpeed = 22.0f;
    data().Coin = 21;
    reopenMenu();
    auto& speed = *menu().ButonUpgradeSpeed;
    EXPECT_TRUE(greyed(speed));
    EXPECT_FALSE(menu().FlashSpeed->activeSelf());
    EXPECT_EQ(menu().ImageCoinSpeed->color.a, 0.5f);
    // Shown by hand, since the refused tap has to hide the hint although it buys nothing.
    menu().ImageTutUpgrade->gameObject().setActive(true);
    tap(speed);
    EXPECT_EQ(data().Coin, 21) << "a short balance buys nothing";
    EXPECT_EQ(data().FireSpeed, 5);
    EXPECT_FALSE(menu().ImageTutUpgrade->gameObject().activeSelf()) << "the click still hides the hint";

    data().Coin = 22;
    // The balance was written straight into the record, so the menu has to be told to judge the
    // prices again before its look is checked.
    menu().UpgradePrice();
    EXPECT_FALSE(greyed(speed));
    EXPECT_TRUE(menu().FlashSpeed->activeSelf());
    tap(speed);
    EXPECT_EQ(data().Coin, 0);
    // 22 x 1.1 = 24.2 stays in the record with its fraction, while the button shows the amount
    // that will be charged.
    EXPECT_FLOAT_EQ(data().CoinUpgradeSpeed, 24.2f);
    EXPECT_EQ(priceOf(speed), "24");
    EXPECT_TRUE(greyed(speed));

    data().Coin = 24;
    menu().UpgradePrice();
    tap(speed);
    EXPECT_EQ(data().Coin, 0) << "24.2 is charged as 24";
}

// Each purchase adds a tenth to the power, so three turn 100% into 130%. They cost 20 + 22 + 24 =
// 66, which leaves 934 of 1000, and the stored text must show this without a further save being
// asked for.
TEST_F(MenuUITest, PowerReadsAsAPercentageAndEveryPurchaseIsOnTheDiskAtOnce) {
    data().Coin = 1000;
    reopenMenu();
    EXPECT_EQ(menu().TextFirePower->text, "100%");
    for (int i = 0; i < 3; ++i) tap(*menu().ButtonUpgradePower);
    EXPECT_EQ(menu().TextFirePower->text, "130%");
    EXPECT_EQ(data().Coin, 1000 - 20 - 22 - 24);
    EXPECT_NE(storedRecord().find("<Coin>934</Coin>"), std::string::npos) << storedRecord();
    tap(*menu().ButonUpgradeSpeed);
    EXPECT_NE(storedRecord().find("<FireSpeed>6</FireSpeed>"), std::string::npos);
}

// One unbroken press does both jobs: going down it starts the run, and dragged on it steers. The
// finger is not lifted in between, so a run that waited for the release or dropped the press would
// fail.
TEST_F(MenuUITest, APressOnTheFieldAroundTheButtonsStartsTheRunAndGoesOnAsTheDrag) {
    const engine::Vec2 field = screenPointAt({1.0f, 1.0f});
    press(field);
    step();
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING) << "the run starts on the press, not the release";
    const float before = canon().transform().position().x;
    // The drag goes from x = 1 to x = -1.5, so the cannon has to end up further left than it was.
    // Half a second gives it time to follow.
    move(screenPointAt({-1.5f, 1.0f}));
    stepSeconds(0.5);
    EXPECT_LT(canon().transform().position().x, before) << "the same press steers the cannon";
    release(screenPointAt({-1.5f, 1.0f}));
    step();
}

TEST_F(MenuUITest, APressOnAButtonDoesNotStartARun) {
    data().Coin = 100;
    reopenMenu();
    for (engine::Button* button : {menu().ButonUpgradeSpeed.get(), menu().ButtonUpgradePower.get(),
                                   menu().ButtonRank.get(), menu().ButtonPrivacyPolicy.get()}) {
        // One of the buttons opens a link. The stub reports success, so the test does not bring up
        // a browser.
        engine::setUrlOpener([](const std::string&) { return true; });
        tap(*button);
        EXPECT_EQ(play().GameStatus, Game_Status::START) << button->gameObject().name();
    }
    // The opener belongs to the whole process, so the stub is taken out again here. The checks
    // above do not abort the test, which means this line is reached even when one fails.
    engine::setUrlOpener(nullptr);
}

// Every round button is shown; each that has a dialog opens it on a tap, the leaderboard button
// opens nothing, and reopening the menu makes no new dialog.
TEST_F(MenuUITest, EveryMenuButtonIsShownAndOpensItsDialog) {
    quenvale::DialogManager& dialogs = *quenvale::GameController::DialogManager;
    // Asking for the dialogs here, before the list is measured, means that whatever these calls
    // create is already counted. Later growth can then come just from the taps or from reopening
    // the menu.
    const std::pair<engine::Button*, quenvale::Popup*> buttons[] = {
        {menu().ButtonShopCanon.get(), dialogs.DialogShopCanon()},
        {menu().ButtonSetting.get(), dialogs.DialogSetting()},
        {menu().ButtonDailyMission.get(), dialogs.DialogDailyMission()},
        {menu().ButtonAdDailyReward.get(), dialogs.DialogAdDailyReward()},
        {menu().ButtonRank.get(), nullptr},
    };
    // The number of dialogs before any button is tapped; it must be the same after the whole
    // round.
    const auto made = dialogs.ListDialogs.size();
    for (const auto& [button, dialog] : buttons) {
        const std::string name = button->gameObject().name();
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << name;
        tap(*button);
        stepSeconds(0.5);
        if (!dialog) {
            // The leaderboard entry has no dialog, so the check is that none became active.
            EXPECT_EQ(dialogs.GetNumberActiveDialog(), 0) << name;
            continue;
        }
        EXPECT_TRUE(dialog->gameObject().activeInHierarchy()) << name;
        EXPECT_EQ(dialogs.GetNumberActiveDialog(), 1) << name;
        // Each dialog is closed and given half a second to leave, so the next button can be tapped
        // and the count of active dialogs starts from zero again.
        dialog->Hide();
        stepSeconds(0.5);
    }
    reopenMenu();
    EXPECT_EQ(dialogs.ListDialogs.size(), made);
}

// Lives outside the test so that the opener can add to it without capturing anything. It keeps its
// content between tests, which is why the test clears it first.
std::vector<std::string> g_opened;

TEST_F(MenuUITest, ThePrivacyLinkOpensTheSettingsAddress) {
    g_opened.clear();
    engine::setUrlOpener([](const std::string& url) {
        g_opened.push_back(url);
        return true;
    });
    tap(*menu().ButtonPrivacyPolicy);
    // Put back before the checks, so that no later test writes into the list.
    engine::setUrlOpener(nullptr);
    EXPECT_EQ(g_opened, std::vector<std::string>{quenvale::GameLinks::PrivacyPolicy});
    EXPECT_EQ(MenuUI::LUMO_PRIVACY_POLICY_URL(), quenvale::GameLinks::PrivacyPolicy);
}

// The whole amount arrives in one step, not coin by coin: the balance goes from 7 to 47 on a
// single frame while between 20 and 29 images are flying.
TEST_F(MenuUITest, TheCoinFlightCreditsOnceWhenImageZeroLands) {
    data().Coin = 7;
    const auto childrenBefore = menu().transform().childCount();
    menu().StartAddCoinEffect(40, "Advertisement", "GameOverX2");
    const auto flying = menu().transform().childCount() - childrenBefore;
    EXPECT_GE(flying, 20);
    EXPECT_LE(flying, 29);
    std::vector<std::pair<int, int>> changes;  // frame, balance
    // Steps through 2 s and notes each frame on which the balance moved, so both a second credit
    // and a wrong moment would be seen.
    for (int frame = 1; frame <= 120; ++frame) {
        const int before = data().Coin;
        step();
        if (data().Coin != before) changes.emplace_back(frame, data().Coin);
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, 47);
    // A landing between 0.8 s and 1.3 s means frames 48 to 78 at 60 frames a second; two frames of
    // slack on either side allow 46 to 80.
    EXPECT_GE(changes[0].first, 0.8f * 60 - 2);
    EXPECT_LE(changes[0].first, 1.3f * 60 + 2);
    EXPECT_EQ(menu().transform().childCount(), childrenBefore) << "every flying coin is gone";
    EXPECT_NE(storedRecord().find("<Coin>47</Coin>"), std::string::npos) << "a payout is saved at once";
}

TEST_F(MenuUITest, AZeroFlightStillFliesAndAFlightCutShortStillPays) {
    menu().StartAddCoinEffect(0, "MainMenu", "DailyReward");
    stepSeconds(1.5);
    // An amount of 0 must run through the flight without touching the balance.
    EXPECT_EQ(data().Coin, 0);
    data().Coin = 5;
    menu().StartAddCoinEffect(30, "MainMenu", "IdleEarn");
    step(3);
    // Three frames in, no coin has landed yet. The payout must not depend on the menu still being
    // there: 5 + 30 = 35. From here on the test reads the record alone, as the menu is gone.
    engine::destroy(menu().gameObject());
    step();
    EXPECT_EQ(data().Coin, 35) << "the menu going away mid-flight does not lose the coins";
}

// Opening the menu uses up the Tutorial flag whether or not the hint is shown. With 10 coins the
// price of 20 is out of reach and no hint appears; with exactly 20 it does.
TEST_F(MenuUITest, TheUpgradeHintFollowsTheFirstLossWhenTheSpeedIsAffordable) {
    play().Tutorial = true;
    data().Coin = 10;
    reopenMenu();
    EXPECT_FALSE(menu().ImageTutUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(play().Tutorial);

    play().Tutorial = true;
    data().Coin = 20;
    reopenMenu();
    EXPECT_TRUE(menu().ImageTutUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(play().Tutorial) << "the next opening consumed it";
    float lowest = 1e9f, highest = -1e9f;
    // The arrow may be anywhere in its movement when sampling starts, so the lowest and highest
    // place over 80 frames are compared instead of fixed positions.
    for (int i = 0; i < 80; ++i) {
        step();
        const float y = menu().ImageArrow->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(highest - lowest, 10.0f, 0.5f) << "the arrow bobs 10 units and back";
    // The hint points out the upgrades in general, so a tap on the power button puts it away too.
    tap(*menu().ButtonUpgradePower);
    EXPECT_FALSE(menu().ImageTutUpgrade->gameObject().activeSelf());
}

// The badge shows the zero-based index plus one, so 9 reads "Lv 10". Ten speed upgrades light the
// dot, and it goes out once DoneMi[1] is set, though the upgrade count is unchanged.
TEST_F(MenuUITest, TheLevelBadgeAndTheMissionDotFollowTheRecord) {
    data().CurrentLevel = 9;
    data().NumUpgradeSpeed = 10;
    reopenMenu();
    EXPECT_EQ(menu().TextLevel->text, "Lv 10");
    EXPECT_TRUE(menu().ImageDot->gameObject().activeSelf());
    data().DoneMi[1] = true;
    reopenMenu();
    EXPECT_FALSE(menu().ImageDot->gameObject().activeSelf());
}

// Measures one full cycle between two restarts of the hand. It also moves an image by hand
// halfway, to prove that the places used by the animation were stored beforehand and are not read
// from the image again.
TEST_F(MenuUITest, TheSwipeHintRepeatsEveryTwoPointOneSecondsFromItsAuthoredPlaces) {
    auto* hint = menu().gameObject().getComponentInChildren<quenvale::SlideToShoot>();
    ASSERT_NE(hint, nullptr);
    engine::UiImage& hand = *hint->ImageHand;
    engine::UiImage& trail = *hint->ImageSwoosh3;
    // Find a cycle start: the hand jumps back to the left end, transparent.
    float last = hand.transform().localPosition().x;
    int start = -1;
    // A cycle lasts about 126 frames, so 200 must contain a restart wherever the search begins. A
    // jump of more than 100 units to the left within one frame marks it.
    for (int frame = 0; frame < 200 && start < 0; ++frame) {
        step();
        const float x = hand.transform().localPosition().x;
        if (x < last - 100.0f) start = frame;
        last = x;
    }
    ASSERT_GE(start, 0);
    const float left = hand.transform().localPosition().x;
    EXPECT_LT(hand.color.a, 0.2f);
    // Moving an image now does not change later cycles.
    trail.transform().setLocalPosition({-999.0f, 0.0f});
    stepSeconds(1.0);
    EXPECT_GT(hand.color.a, 0.9f);
    int next = -1;
    last = hand.transform().localPosition().x;
    for (int frame = 0; frame < 120 && next < 0; ++frame) {
        step();
        const float x = hand.transform().localPosition().x;
        if (x < last - 100.0f) next = frame;
        last = x;
    }
    ASSERT_GE(next, 0);
    // The second search began 60 frames after the first restart and its index counts from zero, so
    // the cycle lasted 60 + next + 1 frames, against 2.1 x 60 = 126.
    EXPECT_NEAR(60 + next + 1, 2.1 * 60, 2.0);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().x, left);
    stepSeconds(1.45);
    EXPECT_NEAR(trail.transform().localPosition().x, 10.0f, 1.0f) << "the trail keeps its authored path";
}


/// Pictures of the menu written to $QUENVALE_MENU_SHOTS (a folder) for a person to look at;
/// skipped when it is not set.
class MenuShots : public MenuUITest, public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    // Replaces just the output size, so each picture is taken of the same menu in a portrait and a
    // landscape window.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(GameHarness::startupConfig(), GetParam());
    }
    void shoot(const std::filesystem::path& folder, const std::string& name) {
        writeShot(GetParam(), folder, name);
    }
};

TEST_P(MenuShots, MenuStates) {
    const char* folder = std::getenv("QUENVALE_MENU_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_MENU_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    stepSeconds(0.6);
    shoot(folder, "menu-fresh");
    data().Coin = 1234;
    data().CurrentLevel = 3;
    // With the flag set and 1234 coins in the balance, the next opening shows the upgrade hint.
    play().Tutorial = true;
    reopenMenu();
    stepSeconds(0.8);
    shoot(folder, "menu-hint");
    menu().StartAddCoinEffect(50, "MainMenu", "DailyReward");
    // The credit comes 0.8 s after the start at the earliest, so at 0.45 s the coins are still in
    // the air.
    stepSeconds(0.45);
    shoot(folder, "menu-coin-flight");
}

TEST_P(MenuShots, ModeSwitchStates) {
    const char* folder = std::getenv("QUENVALE_MENU_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_MENU_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    data().CurrentLevel = 7;
    reopenMenu();
    stepSeconds(0.6);
    shoot(folder, "menu-switch-level");
    // Held across the reopenings below, which call Open on the same menu object instead of making
    // a new one.
    quenvale::ModeGame& mode = *menu().ModeGame;
    mode.Toggle();
    stepSeconds(0.3);
    shoot(folder, "menu-switch-locked");
    // The record is changed while the menu is up, so the menu is reopened before the next picture
    // to take over the new level and score.
    data().CurrentLevel = 9;
    data().HighScore = 12345;
    stepSeconds(1.0);
    reopenMenu();
    stepSeconds(0.75);
    shoot(folder, "menu-switch-arrows-dim");
    mode.Toggle();
    stepSeconds(0.3);
    shoot(folder, "menu-switch-survival");
    mode.Toggle();
    // Deliberately short compared with the 0.3 s given to the other switches, to catch the
    // movement before it has ended.
    stepSeconds(0.1);
    shoot(folder, "menu-switch-sliding");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuShots, ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             // Ends each test name with its size, which tells the runs apart in
                             // the test output.
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
