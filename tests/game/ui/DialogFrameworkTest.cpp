/*
 * Checks how dialogs are made, listed, opened and closed, and how that affects the request for the
 * ad banner. The fixture registers small dialog templates and puts an inactive DialogManager on
 * its own canvas. A test then assigns the templates it wants, enables the manager and steps
 * simulated frames while reading the panel's x, the backdrop's alpha and the number of open
 * dialogs. Templates have to be assigned before enableManager, because the first enabling already
 * asks for four dialogs. The manager, the ads facade and the stage machine are published through
 * static pointers on GameController, which TearDown clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsController.h"
#include "game/app/GameController.h"
#include "game/app/MainController.h"
#include "game/app/ScreenManager.h"
#include "game/play/PlayController.h"
#include "game/ui/DialogAdDailyReward.h"
#include "game/ui/DialogDailyMission.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogIdleEarn.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogRateUs.h"
#include "game/ui/DialogSecondChance.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/Popup.h"
#include "game/ui/Toast.h"
#include "tests/support/game/GameHarness.h"

namespace {

using engine::GameObject;
using engine::UiBuilder;
using quenvale::DialogManager;
using quenvale::GameController;
using quenvale::Popup;

// Used both to size the panel and to work out where it waits off screen, so the two stay in
// agreement: half of 400 adds 200 units to the off-screen distance.
constexpr float kPanelWidth = 400.0f;
// The alpha the backdrop is built with, and the one the tests expect its fade to end on after
// starting from 0.
constexpr float kBackdropAlpha = 0.6f;
const std::string kTestDialog = "Tests/Dialogs/Plain";
const std::string kTestToast = "Tests/Dialogs/Toast";
const std::string kTestSecondChance = "Tests/Dialogs/SecondChance";
const std::string kTestGameOver = "Tests/Dialogs/GameOver";
const std::string kTestRateUs = "Tests/Dialogs/RateUs";
const std::string kTestSetting = "Tests/Dialogs/Setting";
const std::string kTestShopCanon = "Tests/Dialogs/ShopCanon";
const std::string kTestIdleEarn = "Tests/Dialogs/IdleEarn";
const std::string kTestDailyReward = "Tests/Dialogs/DailyReward";
const std::string kTestDailyMission = "Tests/Dialogs/DailyMission";
const std::string kTestAdDailyReward = "Tests/Dialogs/AdDailyReward";

/// A dialog as the framework requires it: a screen-filling root, a backdrop, a panel.
template <class T>
T& buildDialog(GameObject& root) {
    // The component goes on the root itself, so the dialog's active flag is the root's: hiding the
    // root hides backdrop and panel together.
    auto& popup = root.addComponent<T>();
    UiBuilder ui(root);
    ui.stretch();
    // BackgroundBlur and Group are filled in here by hand, because the tests read both through the
    // popup; the backdrop is added first and the panel after it.
    popup.BackgroundBlur = &ui.child("BackgroundBlur").stretch().image(nullptr, engine::Color{0, 0, 0.2f, kBackdropAlpha})
                                .template get<engine::UiImage>();
    popup.Group = &ui.child("Group").size({kPanelWidth, 300}).rect();
    return popup;
}

/// The dialog manager's log lines while it lives.
class LogLines {
public:
    // The sink gets the address of this object as its user data, so the object must stay where it
    // is for as long as the sink is set.
    LogLines() { engine::Log::setSink(&capture, this); }
    // Clearing the sink here keeps later log lines from reaching a destroyed object.
    ~LogLines() { engine::Log::setSink(nullptr, nullptr); }
    // A copy's destructor would clear the sink while the original still relies on it, and the sink
    // would know only the original's address.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> lines;

private:
    static void capture(engine::LogLevel, std::string_view line, void* user) {
        // Lines without the manager's tag are dropped, so a test can compare the exact number of
        // lines even when other parts of the engine log too. The line is copied into a string
        // because a string_view does not own its text.
        if (line.find("[DialogManager]") != std::string_view::npos) static_cast<LogLines*>(user)->lines.emplace_back(line);
    }
};

/// A DialogManager on its own canvas, published as the root would publish it.
class DialogFrameworkTest : public testing_support::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        engine::Templates::add(kTestDialog, [](GameObject& root) { buildDialog<Popup>(root); });
        engine::Templates::add(kTestSecondChance,
                               [](GameObject& root) { buildDialog<quenvale::DialogSecondChance>(root); });
        engine::Templates::add(kTestGameOver, [](GameObject& root) { buildDialog<quenvale::DialogGameOver>(root); });
        engine::Templates::add(kTestRateUs, [](GameObject& root) { buildDialog<quenvale::DialogRateUs>(root); });
        engine::Templates::add(kTestSetting, [](GameObject& root) { buildDialog<quenvale::DialogSetting>(root); });
        engine::Templates::add(kTestShopCanon, [](GameObject& root) { buildDialog<quenvale::DialogShopCanon>(root); });
        engine::Templates::add(kTestIdleEarn, [](GameObject& root) { buildDialog<quenvale::DialogIdleEarn>(root); });
        engine::Templates::add(kTestDailyReward,
                               [](GameObject& root) { buildDialog<quenvale::DialogDailyReward>(root); });
        engine::Templates::add(kTestDailyMission,
                               [](GameObject& root) { buildDialog<quenvale::DialogDailyMission>(root); });
        engine::Templates::add(kTestAdDailyReward,
                               [](GameObject& root) { buildDialog<quenvale::DialogAdDailyReward>(root); });
        // A toast needs one part more than the other dialogs: a Text for its message. It is made
        // under Group, not under the root, so it travels with the panel when that slides.
        engine::Templates::add(kTestToast, [](GameObject& root) {
            auto& toast = buildDialog<quenvale::Toast>(root);
            toast.Text = &UiBuilder(*toast.Group).child("Text").text("", nullptr, 30).get<engine::Text>();
        });
        UiBuilder canvas = UiBuilder::canvas("Dialogs", 100);
        managerObject = &canvas.object();
        // Switched off before the component is added, so that adding it does not count as the
        // first enabling. That leaves each test room to set the template fields first.
        managerObject->setActive(false);
        manager = &managerObject->addComponent<DialogManager>();
        GameController::DialogManager = manager;
    }
    // These pointers are static and outlive a test. Resetting them keeps the next test from
    // starting with objects of this one, and tests that never call enterStage then see no ads
    // facade or stage.
    void TearDown() override {
        GameController::DialogManager = nullptr;
        GameController::AdsController = nullptr;
        GameController::ScreenManager = nullptr;
        GameHarness::TearDown();
    }

    /// The ads facade and a stage machine standing in the play or the main stage.
    void enterStage(bool play) {
        ads = &GameObject::create("AdsController").addComponent<quenvale::AdsController>();
        GameController::AdsController = ads;
        auto& screens = GameObject::create("ScreenManager").addComponent<quenvale::ScreenManager>();
        GameObject& stage = GameObject::create("Stage");
        // The two branches differ only in the type of the stage component. The banner tests use
        // this to show that the same closing of a dialog hides the banner in play but not in the
        // main stage.
        if (play)
            screens.currentStage = &stage.addComponent<quenvale::PlayController>();
        else
            screens.currentStage = &stage.addComponent<quenvale::MainController>();
        GameController::ScreenManager = &screens;
    }

    /// Turns the manager on and lets its first frame run.
    void enableManager() {
        managerObject->setActive(true);
        step();
    }
    // Zero is the panel's resting place in the middle; a negative value lies on the left, where it
    // comes in, and a positive one on the right, where it leaves.
    static float groupX(const Popup& popup) { return popup.Group->anchoredPosition().x; }
    static float backdropAlpha(const Popup& popup) { return popup.BackgroundBlur->color.a; }
    /// Where the panel waits beyond an edge: half the screen's width plus half its own.
    static float offscreenX() { return engine::Canvas::kReferenceWidth / 2.0f + kPanelWidth / 2.0f; }
    // Looks at the dialog's own flag only, so a dialog that is still sliding out counts as open
    // until its object is switched off.
    static bool isOpen(const Popup& popup) { return popup.gameObject().activeSelf(); }

    // Kept beside the component because enabling works on the object, and one test switches it off
    // and on a second time.
    GameObject* managerObject = nullptr;
    DialogManager* manager = nullptr;
    quenvale::AdsController* ads = nullptr;
};

// Only two templates are set, so the four dialogs asked for at first enabling come to nothing and
// leave no entry in the list. The list therefore holds just the toast and the rate dialog, in the
// order they were first asked for.
TEST_F(DialogFrameworkTest, APropertyAskedTwiceGivesOneDialogListedOnceUnderTheManagerAndClosed) {
    manager->ToastPrefabs = engine::Templates::find(kTestToast);
    manager->RateUsPrefab = engine::Templates::find(kTestRateUs);
    enableManager();

    quenvale::Toast* toast = manager->Toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(manager->Toast(), toast);
    Popup* rateUs = manager->DialogRateUs();
    EXPECT_EQ(manager->DialogRateUs(), rateUs);
    ASSERT_EQ(manager->ListDialogs.size(), 2u);
    EXPECT_EQ(manager->ListDialogs[0].get(), toast);
    EXPECT_EQ(manager->ListDialogs[1].get(), rateUs);
    EXPECT_EQ(toast->transform().parent(), &manager->transform());
    EXPECT_FALSE(isOpen(*toast));
    EXPECT_EQ(manager->GetNumberActiveDialog(), 0);
}

// All eleven templates are set, so a missing template cannot be the reason why a dialog was not
// made. Four entries in the list then mean that the other seven wait until somebody asks for them.
TEST_F(DialogFrameworkTest, FirstEnablingMakesTheFourVideoDialogsInOrderAndNoOther) {
    const engine::Template* plain = engine::Templates::find(kTestDialog);
    manager->ToastPrefabs = engine::Templates::find(kTestToast);
    manager->LevelClearPrefabs = plain;
    manager->SecondChancePrefab = engine::Templates::find(kTestSecondChance);
    manager->GameOverPrefab = engine::Templates::find(kTestGameOver);
    manager->ShopCanonPrefab = engine::Templates::find(kTestShopCanon);
    manager->OfflineEarnPrefab = engine::Templates::find(kTestIdleEarn);
    manager->DailyReward = engine::Templates::find(kTestDailyReward);
    manager->SettingPrefab = engine::Templates::find(kTestSetting);
    manager->RateUsPrefab = engine::Templates::find(kTestRateUs);
    manager->DailyMission = engine::Templates::find(kTestDailyMission);
    manager->AdDailyReward = engine::Templates::find(kTestAdDailyReward);
    enableManager();

    const std::vector<Popup*> expected{manager->DialogSecondChance(), manager->DialogGameOver(),
                                       manager->DialogIdleEarn(), manager->DialogAdDailyReward()};
    ASSERT_EQ(manager->ListDialogs.size(), 4u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(manager->ListDialogs[i].get(), expected[i]) << i;
    EXPECT_EQ(manager->GetNumberActiveDialog(), 0);

    // Off and on again must not make a second set; the list would otherwise grow to eight.
    managerObject->setActive(false);
    enableManager();
    EXPECT_EQ(manager->ListDialogs.size(), 4u) << "only the first enabling makes them";
}

// The log has to be captured before enableManager, since the first four lines are written while
// the manager is being enabled. A property without a template returns null and adds nothing to the
// list, so callers must be ready for null.
TEST_F(DialogFrameworkTest, APropertyWithoutATemplateLogsAndGivesNone) {
    LogLines log;
    enableManager();
    EXPECT_EQ(manager->DialogRateUs(), nullptr);
    EXPECT_EQ(manager->Toast(), nullptr);
    EXPECT_TRUE(manager->ListDialogs.empty());
    // The four made at first enabling, then the two asked for.
    const std::vector<std::string> properties{"DialogSecondChance", "DialogGameOver", "DialogIdleEarn",
                                              "DialogAdDailyReward", "DialogRateUs", "Toast"};
    ASSERT_EQ(log.lines.size(), properties.size());
    // rfind with position 0 matches only at the start of the line, so it works as a starts-with
    // test. The first line must begin with "[DialogManager] --> DialogSecondChance(): "; the
    // wording after that is left open.
    for (std::size_t i = 0; i < properties.size(); ++i)
        EXPECT_EQ(log.lines[i].rfind("[DialogManager] --> " + properties[i] + "(): ", 0), 0u) << log.lines[i];
}

TEST_F(DialogFrameworkTest, ShowSlidesThePanelInFromTheLeftAndHideOutToTheRightThenCloses) {
    manager->RateUsPrefab = engine::Templates::find(kTestRateUs);
    enableManager();
    Popup& dialog = *manager->DialogRateUs();

    dialog.Show();
    EXPECT_TRUE(isOpen(dialog));
    // Checked before any frame has run: Show itself puts the panel at its starting place and
    // clears the backdrop, so no frame can draw the dialog at an old position.
    EXPECT_FLOAT_EQ(groupX(dialog), -offscreenX());
    EXPECT_FLOAT_EQ(backdropAlpha(dialog), 0.0f);
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(groupX(dialog), 0.0f);
    EXPECT_FLOAT_EQ(backdropAlpha(dialog), kBackdropAlpha);

    dialog.Hide();
    // The slide-out takes more than 0.15 s and less than 0.3 s, so the first check falls in the
    // middle of it and the second after its end.
    stepSeconds(0.15);
    EXPECT_TRUE(isOpen(dialog)) << "still open while it slides out";
    EXPECT_EQ(manager->GetNumberActiveDialog(), 1);
    EXPECT_GT(groupX(dialog), 0.0f);
    stepSeconds(0.15);
    EXPECT_FALSE(isOpen(dialog));
    // Closing leaves the panel on the right where the slide ended; it is the next Show that puts
    // it back on the left.
    EXPECT_FLOAT_EQ(groupX(dialog), offscreenX());
    EXPECT_EQ(manager->GetNumberActiveDialog(), 0);
}

TEST_F(DialogFrameworkTest, ShowOnAnOpenDialogRestartsItsAnimationAndDrawsItAboveTheOthers) {
    manager->RateUsPrefab = engine::Templates::find(kTestRateUs);
    manager->SettingPrefab = engine::Templates::find(kTestSetting);
    enableManager();
    Popup& first = *manager->DialogRateUs();
    Popup& second = *manager->DialogSetting();
    first.Show();
    second.Show();
    // Long enough for both to settle, so the panel found on the left after the next Show can only
    // have been put there by that call.
    stepSeconds(0.5);

    first.Show();
    EXPECT_FLOAT_EQ(groupX(first), -offscreenX());
    EXPECT_FLOAT_EQ(backdropAlpha(first), 0.0f);
    // Later siblings are drawn over earlier ones, so being the manager's last child means being on
    // top. Before this second Show, that place belonged to the other dialog.
    EXPECT_EQ(&first.transform(), manager->transform().child(manager->transform().childCount() - 1));
    step();
    // After a single frame the panel is still on its way, which shows that the slide really runs
    // again and does not jump to the end. The count of 2 below shows that a repeated Show does not
    // count a dialog twice.
    EXPECT_LT(groupX(first), 0.0f);
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(groupX(first), 0.0f);
    EXPECT_EQ(manager->GetNumberActiveDialog(), 2);
}

TEST_F(DialogFrameworkTest, ShowSoonAfterHideStopsTheSlideOutAndTheDialogStaysOpen) {
    manager->RateUsPrefab = engine::Templates::find(kTestRateUs);
    enableManager();
    Popup& dialog = *manager->DialogRateUs();
    dialog.Show();
    stepSeconds(0.5);

    dialog.Hide();
    stepSeconds(0.1);
    dialog.Show();
    // The wait runs far past the moment when the interrupted slide-out would have closed the
    // dialog. If Show left that old animation running, it would switch the dialog off or pull the
    // panel to the right.
    stepSeconds(1.0);
    EXPECT_TRUE(isOpen(dialog));
    EXPECT_FLOAT_EQ(groupX(dialog), 0.0f);
    EXPECT_FLOAT_EQ(backdropAlpha(dialog), kBackdropAlpha);
    EXPECT_EQ(manager->GetNumberActiveDialog(), 1);
}

TEST_F(DialogFrameworkTest, HideAllDialogClosesTheOpenOnesAndLeavesClosedOnesAlone) {
    manager->RateUsPrefab = engine::Templates::find(kTestRateUs);
    manager->SettingPrefab = engine::Templates::find(kTestSetting);
    enableManager();
    Popup& open = *manager->DialogRateUs();
    Popup& closed = *manager->DialogSetting();
    // Remembered, not assumed: the test only needs the closed panel to stay put, wherever its
    // template placed it.
    const float closedX = groupX(closed);

    manager->HideAllDialog();
    step(30);
    EXPECT_FALSE(isOpen(closed));
    EXPECT_FLOAT_EQ(groupX(closed), closedX) << "with none open nothing moves";

    open.Show();
    stepSeconds(0.5);
    manager->HideAllDialog();
    stepSeconds(0.3);
    EXPECT_FALSE(isOpen(open));
    EXPECT_FLOAT_EQ(groupX(closed), closedX);
    EXPECT_EQ(manager->GetNumberActiveDialog(), 0);
}

TEST_F(DialogFrameworkTest, InThePlayStageOnlyTheSlideOutThatLeavesNoDialogOpenHidesTheBanner) {
    enterStage(true);
    manager->RateUsPrefab = engine::Templates::find(kTestRateUs);
    manager->SettingPrefab = engine::Templates::find(kTestSetting);
    enableManager();
    Popup& first = *manager->DialogRateUs();
    Popup& second = *manager->DialogSetting();
    // Show asks for the banner at once, without waiting for a frame, so the ads facade must be
    // published by enterStage before this call.
    first.Show();
    EXPECT_TRUE(ads->BannerRequested());
    second.Show();
    stepSeconds(0.5);

    first.Hide();
    stepSeconds(0.3);
    EXPECT_TRUE(ads->BannerRequested()) << "the other dialog is still open";
    second.Hide();
    // The request is dropped when the slide-out ends, not when Hide is called. At 0.15 s the last
    // dialog still counts as open and the banner stays; at 0.3 s it has closed and the banner
    // goes.
    stepSeconds(0.15);
    EXPECT_TRUE(ads->BannerRequested()) << "a dialog sliding out still counts as open";
    stepSeconds(0.15);
    EXPECT_FALSE(ads->BannerRequested());

    first.Show();
    EXPECT_TRUE(ads->BannerRequested()) << "every showing asks again";
    stepSeconds(0.5);
    manager->HideAllDialog();
    stepSeconds(0.3);
    EXPECT_FALSE(ads->BannerRequested());
    // Asks for the banner directly, with no dialog involved. HideAllDialog finds nothing open, so
    // no slide-out ends and nothing withdraws the request.
    ads->SetBannerShow(true);
    manager->HideAllDialog();
    stepSeconds(0.3);
    EXPECT_TRUE(ads->BannerRequested()) << "hiding all with none open does nothing";
}

// Runs the same show and hide as the play stage test, with only the stage changed. The dialog does
// close, so the banner that remains is due to the stage and not to an unfinished slide.
TEST_F(DialogFrameworkTest, InTheMainStageClosingDialogsNeverHidesTheBanner) {
    enterStage(false);
    manager->RateUsPrefab = engine::Templates::find(kTestRateUs);
    enableManager();
    Popup& dialog = *manager->DialogRateUs();
    dialog.Show();
    stepSeconds(0.5);
    dialog.Hide();
    stepSeconds(0.5);
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_TRUE(ads->BannerRequested());
}

TEST_F(DialogFrameworkTest, TheToastNeverAsksForTheBanner) {
    enterStage(true);
    manager->ToastPrefabs = engine::Templates::find(kTestToast);
    enableManager();
    manager->Toast()->Show("Saved");
    EXPECT_FALSE(ads->BannerRequested());
    // Looks again once the slide-in is over, so a request made later than Show itself would be
    // noticed too.
    stepSeconds(0.5);
    EXPECT_FALSE(ads->BannerRequested());
}

// The timeline is 0.35 s in, 0.5 s still and 0.25 s out, so the toast starts to leave at 0.85 s
// and is closed at 1.1 s. The checks at 0.1, 0.8, 1.0 and 1.15 s fall one into each phase and one
// after the end.
TEST_F(DialogFrameworkTest, TheToastShowsItsLineSlidesInWaitsHalfASecondAndSlidesOut) {
    manager->ToastPrefabs = engine::Templates::find(kTestToast);
    enableManager();
    quenvale::Toast& toast = *manager->Toast();

    toast.Show("Not enough coins");
    EXPECT_EQ(toast.Text->text, "Not enough coins");
    stepSeconds(0.1);
    EXPECT_LT(groupX(toast), 0.0f) << "sliding in for 0.35 s";
    stepSeconds(0.7);  // 0.8 s
    EXPECT_FLOAT_EQ(groupX(toast), 0.0f) << "still for 0.5 s";
    stepSeconds(0.2);  // 1.0 s
    EXPECT_TRUE(isOpen(toast));
    EXPECT_GT(groupX(toast), 0.0f) << "sliding out for 0.25 s";
    stepSeconds(0.15);  // 1.15 s
    EXPECT_FALSE(isOpen(toast));
}

TEST_F(DialogFrameworkTest, AToastShownAgainBeforeItLeavesGetsItsWholeTimeOnScreen) {
    manager->ToastPrefabs = engine::Templates::find(kTestToast);
    enableManager();
    quenvale::Toast& toast = *manager->Toast();
    toast.Show("first");
    stepSeconds(0.6);  // still, its hide due at 0.85 s
    // The second Show restarts the timeline at 0.6 s, which moves the hide from 0.85 s to 1.45 s
    // and the end to 1.7 s. At 1.4 s the toast must therefore still rest in the middle, and at 1.8
    // s it is closed.
    toast.Show("second");
    stepSeconds(0.8);  // 1.4 s: the first hide's moment is long past
    EXPECT_TRUE(isOpen(toast));
    EXPECT_FLOAT_EQ(groupX(toast), 0.0f);
    EXPECT_EQ(toast.Text->text, "second");
    stepSeconds(0.4);
    EXPECT_FALSE(isOpen(toast));
}

}  // namespace
