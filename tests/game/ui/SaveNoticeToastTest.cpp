/*
 * Checks what the player gets and is told when one value of the stored record cannot be read.
 * SetUp writes a valid record, spoils its coin text, puts it in the store and only then loads the
 * first scene, so the game meets the damage through its normal loading. The test then follows the
 * result from the loaded data through the menu to the toast, and steps time to see the notice go
 * and stay away.
 */
#include "game/ui/SaveNoticeToast.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/scenes/StageScenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MenuUI.h"
#include "game/ui/Toast.h"
#include "tests/support/game/GameHarness.h"

namespace {

using quenvale::Game_Status;
using quenvale::Preference;

/// The game started on a stored record whose coin balance was damaged on level 8.
class SaveNoticeToastTest : public testing_support::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        quenvale::DataGame record;
        record.CurrentLevel = 7;
        record.Coin = 350;
        std::string text = quenvale::RecordXml::Write(record);
        // The searched text is exactly 10 characters, so the replacement keeps the XML well formed
        // and only the number becomes unreadable. If Write changed its layout, find would return
        // npos and replace would throw.
        text.replace(text.find("<Coin>350<"), 10, "<Coin>abc<");
        store->set("Quenvale", text);
        // Must come after the damaged text is stored and before the scene loads, so that the game
        // reads this record.
        Preference::ForgetInstance();
        loadScene(content::scenes::kFirstScene);
        for (int i = 0; i < 10 && quenvale::ScreenManager::isLoadScreen; ++i) step();
        ASSERT_NE(quenvale::PlayController::Current(), nullptr);
        ASSERT_EQ(play().GameStatus, Game_Status::START);
    }

    quenvale::PlayController& play() { return *quenvale::PlayController::Current(); }
    quenvale::Toast& toast() { return *quenvale::GameController::DialogManager->Toast(); }
    bool toastShown() { return toast().gameObject().activeSelf(); }
};

TEST_F(SaveNoticeToastTest, ADamagedCoinBalanceStartsAtTheSavedLevelWithNoCoinsAndSaysSo) {
    const quenvale::DataGame& data = Preference::Instance().DataGame;
    EXPECT_EQ(data.CurrentLevel, 7);
    EXPECT_EQ(data.Coin, 0);
    // CurrentLevel counts from zero, so index 7 reads as level 8.
    EXPECT_EQ(play().MenuUI->TextLevel->text, "Lv 8");

    stepSeconds(1.0);
    ASSERT_TRUE(toastShown());
    const std::string& shown = toast().Text->text;
    // One spoiled value, the coins, leaves 63 of 64.
    EXPECT_NE(shown.find("Your saved game was damaged.\n63 of 64 values were kept"), std::string::npos) << shown;
    EXPECT_NE(shown.find(store->fileFor("Quenvale.unreadable").string()), std::string::npos) << shown;

    if (const char* folder = std::getenv("QUENVALE_SHOTS")) {
        writeShot({720, 1280}, folder, "save-notice");
        writeShot({1920, 1080}, folder, "save-notice");
    }

    // Long enough to read, then gone; a later start screen says nothing more.
    stepSeconds(quenvale::SaveNoticeToast::MIN_HOLD_TIME);
    EXPECT_TRUE(toastShown());
    stepSeconds(8.0);
    EXPECT_FALSE(toastShown());
    play().CheckAvaiableCanon();
    stepSeconds(1.0);
    EXPECT_FALSE(toastShown()) << "told once";
}

}  // namespace
