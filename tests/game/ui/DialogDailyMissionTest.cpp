/*
 * Runs the daily missions dialog in the real play stage and checks what it shows, unlocks and
 * pays. A test sets counters in the save record, opens the dialog so its rows take up the new
 * values, taps the collect or bonus buttons, and compares the coins and done flags in that record.
 * The row number ties these together, as it indexes the dialog's rows, the counters, the targets
 * and the done flags alike. The two bonus buttons depend on how many missions have been collected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/DialogDailyMission.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MenuUI.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::DialogDailyMission;
using quenvale::MissionItem;

quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

// Gives the counter behind a row as a reference, so a test can set it. The order must match the
// dialog's rows and kTargets: row 0 is NumBallShoot with 500, row 3 is NumBossKill with 1. `row`
// must be below 4.
std::int32_t& counter(std::size_t row) {
    quenvale::DataGame& record = data();
    std::int32_t* counters[] = {&record.NumBallShoot, &record.NumUpgradeSpeed, &record.NumPlay, &record.NumBossKill};
    return *counters[row];
}

constexpr std::int32_t kTargets[] = {500, 10, 50, 1};

/// The real play stage at START; the missions dialog opened from the menu's button.
class DialogDailyMissionTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        stepSeconds(0.5);  // the menu has come in
        dialog = quenvale::GameController::DialogManager->DialogDailyMission();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->MissionItems.size(), 4u);
    }

    quenvale::MenuUI& menu() { return *play().MenuUI; }
    // Closes the dialog first when needed, because a counter changed in the record shows in the
    // rows at the next opening. A failed ASSERT leaves only this helper, not the test.
    void open() {
        if (isOpen()) {
            tap(*dialog->ButtonClose);
            stepSeconds(0.4);
        }
        tap(*menu().ButtonDailyMission);
        stepSeconds(0.5);
        ASSERT_TRUE(isOpen());
    }
    bool isOpen() const { return dialog->gameObject().activeSelf(); }
    MissionItem& row(std::size_t i) { return *dialog->MissionItems[i]; }
    // A null part counts as hidden. Only the part's own switch is read, so a hidden parent makes
    // no difference.
    static bool shown(const engine::Component* part) { return part && part->gameObject().activeSelf(); }
    static bool shown(const engine::GameObject* part) { return part && part->activeSelf(); }
    // The button must have a CanvasGroup of its own. The tests read 0.6 as locked and 1.0 as ready
    // to collect.
    static float alphaOf(const engine::Button& button) {
        return button.gameObject().getComponent<engine::CanvasGroup>()->alpha;
    }
    static bool greyed(const engine::Button& button) {
        return button.gameObject().getComponent<engine::UiImage>()->color == engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    }
    static std::string labelOf(const engine::Button& button) {
        return button.gameObject().getComponentInChildren<engine::Text>(true)->text;
    }
    // Reads the whole log afresh, so lines written since the last call are included. If the file
    // cannot be opened the result is empty.
    std::string analyticsLog() const {
        std::ifstream file(dataDir / "analytics.jsonl");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    /// The collect button must be under the pointer for a tap to reach it.
    void collect(std::size_t i) {
        tap(*row(i).ButtonCollect);
        step();
    }

    DialogDailyMission* dialog = nullptr;
};

TEST_F(DialogDailyMissionTest, EachMissionIsCompleteAtItsTargetAndPaysOnce) {
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row(i).NeedValue, kTargets[i]);
        // One below the target is the closest value that must not count: 499/500 puts the slider
        // at 0.998, and the last mission stands at 0/1.
        counter(i) = kTargets[i] - 1;
        open();
        MissionItem& item = row(i);
        EXPECT_TRUE(shown(item.Slider.get()));
        EXPECT_FALSE(shown(item.Complete.get()));
        EXPECT_FALSE(shown(item.GoDone.get()));
        EXPECT_EQ(item.TextValue->text, std::to_string(kTargets[i] - 1) + "/" + std::to_string(kTargets[i]));
        EXPECT_FLOAT_EQ(item.Slider->value(), static_cast<float>(kTargets[i] - 1) / static_cast<float>(kTargets[i]));
        EXPECT_FLOAT_EQ(alphaOf(*item.ButtonCollect), 0.6f);
        EXPECT_TRUE(greyed(*item.ButtonCollect));
        const std::int32_t before = data().Coin;
        collect(i);
        EXPECT_EQ(data().Coin, before) << "a grey button pays nothing";
        EXPECT_FALSE(data().DoneMi[i]);

        counter(i) = kTargets[i];
        open();
        EXPECT_FALSE(shown(item.Slider.get()));
        EXPECT_TRUE(shown(item.Complete.get()));
        EXPECT_FLOAT_EQ(alphaOf(*item.ButtonCollect), 1.0f);
        EXPECT_FALSE(greyed(*item.ButtonCollect));
        EXPECT_EQ(labelOf(*item.ButtonCollect), "20");
        collect(i);
        EXPECT_EQ(data().Coin, before + 20);
        EXPECT_TRUE(data().DoneMi[i]);
        EXPECT_FALSE(shown(item.ButtonCollect.get()));
        dialog->CollectMission(i);  // a second click that could still reach it
        open();
        EXPECT_FALSE(shown(item.ButtonCollect.get())) << "collected stays collected";
        EXPECT_TRUE(shown(item.Complete.get()));
        EXPECT_EQ(data().Coin, before + 20) << "paid once";
    }
    menu().Open();  // sends the cached coin flows
    EXPECT_NE(analyticsLog().find("\"DailyMission\""), std::string::npos) << analyticsLog();
}

TEST_F(DialogDailyMissionTest, ACounterFarPastItsTargetShowsCompleteAndTheRewardFollowsThePowerPrice) {
    struct Price {
        float power;
        const char* one;
        const char* two;
        const char* four;
    };
    // The reward is the power price cut down to tens: 29.28 gives 20, 32.21 gives 30 and 5 gives
    // 0. The bonuses are two and four times that, so 30 leads to 60 and 120. At 3 billion all
    // three stop at the 32-bit limit, 2,147,483,647, shown as 2.1B.
    for (const Price price : {Price{20.0f, "20", "40", "80"}, Price{29.28f, "20", "40", "80"},
                              Price{32.21f, "30", "60", "120"}, Price{5.0f, "0", "0", "0"},
                              Price{3.0e9f, "2.1B", "2.1B", "2.1B"}}) {
        SCOPED_TRACE(price.power);
        data().CoinUpgradePower = price.power;
        data().NumBallShoot = 2'000'000'000;
        open();
        EXPECT_TRUE(shown(row(0).Complete.get()));
        EXPECT_FALSE(shown(row(0).Slider.get()));
        EXPECT_EQ(labelOf(*row(0).ButtonCollect), price.one);
        EXPECT_EQ(labelOf(*dialog->Button2), price.two);
        EXPECT_EQ(labelOf(*dialog->Button4), price.four);
    }
}

TEST_F(DialogDailyMissionTest, TwoThenFourCollectedUnlockTheMilestonesEachPaidOnce) {
    for (std::size_t i = 0; i < 4; ++i) counter(i) = kTargets[i];
    open();
    // The first `steps` marks must be green and the rest black, one mark for each mission
    // collected.
    const auto lit = [this](std::size_t steps) {
        for (std::size_t s = 0; s < dialog->ImageStep.size(); ++s)
            EXPECT_EQ(dialog->ImageStep[s]->color, s < steps ? dialog->ColorGreen : dialog->ColorBlack) << s;
    };
    lit(0);
    EXPECT_FLOAT_EQ(alphaOf(*dialog->Button2), 0.6f);
    EXPECT_FLOAT_EQ(alphaOf(*dialog->Button4), 0.6f);
    const std::int32_t start = data().Coin;
    tap(*dialog->Button2);
    EXPECT_EQ(data().Coin, start) << "locked";

    collect(0);
    EXPECT_FLOAT_EQ(alphaOf(*dialog->Button2), 0.6f);
    collect(1);
    lit(2);
    EXPECT_FLOAT_EQ(alphaOf(*dialog->Button2), 1.0f) << "the second mission unlocks it at once";
    EXPECT_FLOAT_EQ(alphaOf(*dialog->Button4), 0.6f);
    tap(*dialog->Button4);
    EXPECT_EQ(data().Coin, start + 40) << "the four-mission bonus stays locked";
    // Two missions have paid 40. The bonus, twice the single reward, adds another 40 and makes 80.
    tap(*dialog->Button2);
    EXPECT_EQ(data().Coin, start + 80);
    EXPECT_TRUE(data().DoneMi2);
    EXPECT_FALSE(shown(dialog->Button2.get()));

    collect(2);
    collect(3);
    lit(4);
    EXPECT_FLOAT_EQ(alphaOf(*dialog->Button4), 1.0f);
    tap(*dialog->Button4);
    EXPECT_EQ(data().Coin, start + 4 * 20 + 40 + 80);
    EXPECT_TRUE(data().DoneMi4);
    // Both bonus buttons are used up by now, so the calls go straight to the dialog to show that a
    // bonus already paid is refused there too.
    dialog->CollectMilestone(4);
    dialog->CollectMilestone(2);
    open();
    EXPECT_FALSE(shown(dialog->Button2.get()));
    EXPECT_FALSE(shown(dialog->Button4.get()));
    EXPECT_EQ(data().Coin, start + 200) << "each bonus once";
}

TEST_F(DialogDailyMissionTest, TheMenuDotWaitsForTheCollectionAndTheDailyResetClearsEverything) {
    engine::GameObject& dot = menu().ImageDot->gameObject();
    data().NumBossKill = 1;
    menu().UpdateMission();
    EXPECT_TRUE(dot.activeSelf());
    open();
    collect(3);
    EXPECT_FALSE(dot.activeSelf()) << "collecting puts the dot out";

    // Row 3 is already collected, so collecting row 0 makes two and unlocks Button2. Rows 1 and 2
    // stay complete but uncollected, which lets the reset be seen clearing every kind of progress:
    // collected, waiting and bonus paid.
    for (std::size_t i = 0; i < 3; ++i) counter(i) = kTargets[i];
    open();
    collect(0);
    tap(*dialog->Button2);
    data().ResetDailyReward();
    open();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(row(i).TextValue->text, "0/" + std::to_string(kTargets[i])) << i;
        EXPECT_TRUE(shown(row(i).ButtonCollect.get())) << i;
    }
    EXPECT_TRUE(shown(dialog->Button2.get()));
    EXPECT_TRUE(shown(dialog->Button4.get()));
    EXPECT_FLOAT_EQ(alphaOf(*dialog->Button2), 0.6f);
}

TEST_F(DialogDailyMissionTest, AButtonLitBeforeADailyResetWhileTheDialogWasOpenPaysNothing) {
    data().NumPlay = 50;
    open();
    ASSERT_FLOAT_EQ(alphaOf(*row(2).ButtonCollect), 1.0f);
    const std::int32_t before = data().Coin;
    data().ResetDailyReward();  // the new day's reward opened over the missions
    // The button still looks lit, because the reset changed the record and not the rows.
    // Collecting must therefore check the record again, where the count is now 0 of 50, and then
    // refresh the rows.
    collect(2);
    EXPECT_EQ(data().Coin, before);
    EXPECT_FALSE(data().DoneMi[2]);
    EXPECT_FLOAT_EQ(alphaOf(*row(2).ButtonCollect), 0.6f) << "the rows show the new day";
}

TEST_F(DialogDailyMissionTest, CollectingBurstsTenCoinsThatAreGoneAfterASecond) {
    data().NumPlay = 50;
    open();
    // The coins are made as children of the dialog, beside its fixed parts, so only the difference
    // from this count tells.
    const std::size_t before = dialog->transform().children().size();
    collect(2);
    EXPECT_EQ(dialog->transform().children().size(), before + 10);
    stepSeconds(1.5);
    EXPECT_EQ(dialog->transform().children().size(), before);
}

}  // namespace

namespace {

/// Pictures of the missions dialog, written to $QUENVALE_DIALOG_SHOTS for a person to look at.
class DialogDailyMissionShots : public DialogDailyMissionTest,
                                public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(DialogDailyMissionTest::startupConfig(), GetParam());
    }
};

TEST_P(DialogDailyMissionShots, States) {
    const char* folder = std::getenv("QUENVALE_DIALOG_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_DIALOG_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    // Mixed states for one picture: 312 of 500 is in progress, rows 1 and 2 are complete, and the
    // last row is left untouched.
    data().NumBallShoot = 312;
    data().NumUpgradeSpeed = 10;
    data().NumPlay = 50;
    open();
    writeShot(GetParam(), folder, "missions-progress");
    tap(*row(2).ButtonCollect);
    // A quarter second in, the coins are still on screen. The 1.5 s wait after the picture lets
    // them go before the next one.
    stepSeconds(0.25);
    writeShot(GetParam(), folder, "missions-burst");
    stepSeconds(1.5);
    tap(*row(1).ButtonCollect);
    stepSeconds(1.5);
    writeShot(GetParam(), folder, "missions-bonus");
    tap(*dialog->Button2);
    data().NumBallShoot = 500;
    data().NumBossKill = 1;
    // Reopened so that rows 0 and 3 take up the counters just set; before that their buttons would
    // still be grey.
    open();
    tap(*row(0).ButtonCollect);
    tap(*row(3).ButtonCollect);
    // Button4 unlocks only with all four missions collected, so this tap must come after the two
    // above.
    tap(*dialog->Button4);
    stepSeconds(1.5);
    writeShot(GetParam(), folder, "missions-all-done");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogDailyMissionShots,
                         ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             // The size becomes part of the test's name, as in 1920x1080, so a
                             // failure tells which output it came from.
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
