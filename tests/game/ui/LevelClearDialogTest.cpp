/*
 * Plays real levels to a win and checks what the level clear dialog then shows, pays, saves and
 * leads to. Each test starts a run on the harness stage, wins it through the play controller and
 * steps the game until the dialog opens. From there it advances game time in small amounts and
 * compares the texts, the balance and the stored record. The game and the tests share one live
 * record, so balances and ad counts are read before the action and compared as differences. The
 * picture tests at the end reuse the same path and write images when a folder is given.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Viewport.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsController.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/DialogLevelClear.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogRateUs.h"
#include "game/ui/MenuUI.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::DialogLevelClear;
using quenvale::Game_Status;
using quenvale::GameController;

// The live record the game itself reads and writes, so a value set here is what the game finds on
// its next read.
quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

/// The real play stage; a level is won as the playfield does when its last ball is gone.
class LevelClearDialogTest : public testing_support::PlayHarness {
protected:
    // The stage has to exist before the dialog can be asked for. The fixture just keeps the
    // pointer and never deletes it.
    void SetUp() override {
        PlayHarness::SetUp();
        dialog = GameController::DialogManager->DialogLevelClear();
        ASSERT_NE(dialog, nullptr);
    }

    /// Plays level `level` and wins it; returns once the dialog has started to open.
    void winLevelAt(std::int32_t level) {
        // CurrentLevel is a zero-based index: 0 is the level shown to the player as "1". It is set
        // before the run starts, so that the run is played at it.
        data().CurrentLevel = level;
        pressToStart();
        release(screenPointAt({0.0f, 0.0f}));
        step();
        ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
        play().NextLevel();
        // Up to 200 frames may pass between the win and the dialog. The loop stops on the first
        // frame it is active, so the times in the tests count from the start of the opening.
        for (int frame = 0; frame < 200 && !isOpen(); ++frame) step();
        ASSERT_TRUE(isOpen());
        // The win has already moved the record on to the next level. A failed ASSERT leaves just
        // this helper, and the calling test goes on.
        ASSERT_EQ(data().CurrentLevel, level + 1);
    }
    bool isOpen() const { return dialog->gameObject().activeSelf(); }
    /// Continue, then lets any interstitial it brought play out.
    void pressContinue() {
        tap(*dialog->ButtonContinue);
        // The ad needs a few frames to appear. After five without one, the press is taken to have
        // brought none, which is a valid outcome for the early levels.
        for (int i = 0; i < 5 && !sdk::adnetwork::AdNetwork::current().showing(); ++i) step();
        if (sdk::adnetwork::AdNetwork::current().showing()) {
            ASSERT_TRUE(watchAdToTheEnd());
        }
        // Leaves time for the dialog to close and the menu to come up before the caller looks at
        // either.
        stepSeconds(0.5);
    }
    // A running total of requests, so tests compare two readings of it.
    int interstitials() const { return GameController::AdsController->InterstitialRequests(); }
    // Counts how often the coin clip was played as a one-shot, matched by the clip's name. Without
    // a recorder the count is 0, so a test that expects an increase fails instead of passing
    // unnoticed.
    int coinSounds() {
        const std::string clip =
            engine::Resources<engine::AudioClip>::load(quenvale::DATA_RESOURCES::AUDIO::COIN_FLY)->name();
        const auto* recorder = world->service<engine::AudioSystem>().recorder();
        return recorder ? static_cast<int>(recorder->count(engine::AudioEvent::Kind::OneShot, clip)) : 0;
    }
    /// Confetti pieces alive under the dialogs' canvas, and how many of them show.
    std::pair<int, int> confetti() {
        // Pieces are recognised by carrying the dialog's own Firework sprite; other children of
        // the canvas are passed over. Inactive pieces count as alive, which lets a test tell a
        // piece that waits for its delay from one that is gone.
        int alive = 0, shown = 0;
        engine::Transform& canvas = GameController::DialogManager->transform();
        for (int i = 0; i < canvas.childCount(); ++i) {
            engine::GameObject& child = canvas.child(i)->gameObject();
            const auto* image = child.getComponent<engine::UiImage>();
            if (!image || image->sprite != dialog->Firework) continue;
            ++alive;
            if (child.activeSelf()) ++shown;
        }
        return {alive, shown};
    }
    // Reads the balance back from the settings store instead of from memory, which proves that a
    // payout was written. Gives -1 when nothing is stored or the text does not parse, a value no
    // expected balance matches.
    std::int32_t savedCoins() {
        const std::optional<std::string> text = engine::SettingsStore(dataDir).get("Quenvale");
        if (!text) return -1;
        const quenvale::RecordReadResult read = quenvale::RecordXml::Read(*text);
        return read.Record ? read.Record->Coin : -1;
    }

    DialogLevelClear* dialog = nullptr;
};

// Follows one showing along its timeline. Measured from the opening, the bonus is in by 0.4 s, the
// old number is left of centre at 0.55 s, the new one is right of centre at 0.9 s, and it rests in
// the middle at 1.4 s.
TEST_F(LevelClearDialogTest, TheFirstLevelTurnsOneIntoTwoAndPaysFiftyWhenTheOpeningEnds) {
    const std::int32_t before = data().Coin;
    const int sounds = coinSounds();
    winLevelAt(0);
    EXPECT_EQ(dialog->TextLevel->text, "1");
    EXPECT_EQ(dialog->TextCoinBonus->text, "50");
    EXPECT_EQ(data().Coin, before) << "nothing is paid while the dialog opens";

    stepSeconds(0.4);
    EXPECT_EQ(data().Coin, before + 50);
    EXPECT_EQ(coinSounds(), sounds + 1);
    EXPECT_EQ(savedCoins(), before + 50) << "the payout reaches the disk at once";
    stepSeconds(0.15);  // 0.2 s wait, then the number leaves to the left
    EXPECT_EQ(dialog->TextLevel->text, "1");
    EXPECT_LT(dialog->TextLevel->transform().localPosition().x, 0.0f);
    stepSeconds(0.35);
    EXPECT_EQ(dialog->TextLevel->text, "2");
    EXPECT_GT(dialog->TextLevel->transform().localPosition().x, 0.0f) << "it comes back from the right";
    stepSeconds(0.5);
    EXPECT_EQ(dialog->TextLevel->text, "2");
    EXPECT_NEAR(dialog->TextLevel->transform().localPosition().x, 0.0f, 1e-3f);

    // Well past the end of the animation, a second payout would show up here.
    stepSeconds(3.0);
    EXPECT_EQ(data().Coin, before + 50) << "paid once per showing";
    // The resource events are held back until this call, so the file has to be read after it.
    GameController::AnalyticsController->LogAllChachedResourceEvents();
    std::ifstream in(dataDir / "analytics.jsonl");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("\"itemId\":\"LevelComplete\""), std::string::npos) << log.str();
}

TEST_F(LevelClearDialogTest, TheBonusIsFiftyTimesTheFirePowerOncePerShowing) {
    struct Case {
        float firePower;
        std::int32_t bonus;
    };
    // The base of 50 is multiplied by the fire power: 50 x 1.1 = 55. The level climbs by one with
    // each win, and the expected bonus does not depend on it.
    for (const Case c : {Case{1.0f, 50}, Case{1.1f, 55}, Case{2.0f, 100}}) {
        SCOPED_TRACE(c.firePower);
        data().FirePower = c.firePower;
        // Read before the win, since the payout comes while the dialog opens and would otherwise
        // be part of the starting balance.
        const std::int32_t before = data().Coin;
        winLevelAt(data().CurrentLevel);
        EXPECT_EQ(dialog->CoinBonus(), c.bonus);
        EXPECT_EQ(dialog->TextCoinBonus->text, std::to_string(c.bonus));
        stepSeconds(1.5);
        EXPECT_EQ(data().Coin, before + c.bonus);
        pressContinue();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(data().Coin, before + c.bonus) << "continue pays nothing more";
    }
}

TEST_F(LevelClearDialogTest, ContinueReturnsToTheMenuWithAnInterstitialFromTheThirdClearedLevelOn) {
    struct Case {
        std::int32_t clearedIndex;  // the next level's index is one more
        int interstitials;
        bool rateUs;  // the rating is asked for instead, once
    };
    // Index 1 leads to level index 2 without an ad, index 2 leads to 3 with one. Index 6 asks for
    // the rating instead, while 5 and 7 bring the ad although the rating flag is clear there too.
    for (const Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{2, 1, false}, Case{5, 1, false},
                         Case{6, 0, true}, Case{7, 1, false}}) {
        SCOPED_TRACE(c.clearedIndex);
        // Cleared for each case, so that index 6 finds a player who was not asked yet and the flag
        // it sets does not carry over into the case of index 7.
        data().RateUs = false;
        winLevelAt(c.clearedIndex);
        stepSeconds(1.5);
        // Taken after the win and before Continue, so the difference holds just what the press
        // requested.
        const int before = interstitials();
        pressContinue();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(play().GameStatus, Game_Status::START);
        EXPECT_TRUE(play().MenuUI->gameObject().activeSelf()) << "the menu opens";
        EXPECT_GE(play().BackgroundId(), 0);
        EXPECT_LT(play().BackgroundId(), static_cast<int>(play().BackgroundPrefabs.size()));
        EXPECT_EQ(interstitials() - before, c.interstitials);
        EXPECT_EQ(data().RateUs, c.rateUs);
        quenvale::Popup* rateUs = GameController::DialogManager->DialogRateUs();
        ASSERT_NE(rateUs, nullptr);
        EXPECT_EQ(rateUs->gameObject().activeSelf(), c.rateUs);
        if (c.rateUs) {
            // The rating dialog is closed and given time to leave before the next case starts its
            // own run.
            tap(*GameController::DialogManager->DialogRateUs()->ButtonClose);
            stepSeconds(0.4);
        }
    }
}

TEST_F(LevelClearDialogTest, AfterTheSeventhLevelARecordAlreadyAskedGetsTheInterstitial) {
    // With the flag already set, index 6 behaves like its neighbours: one interstitial and no
    // rating dialog.
    data().RateUs = true;
    winLevelAt(6);
    stepSeconds(1.5);
    const int before = interstitials();
    pressContinue();
    EXPECT_EQ(interstitials() - before, 1);
    EXPECT_FALSE(GameController::DialogManager->DialogRateUs()->gameObject().activeSelf());
}

TEST_F(LevelClearDialogTest, ContinuePressedWhileTheDialogOpensStillPaysTheBonusOnce) {
    const std::int32_t before = data().Coin;
    winLevelAt(0);
    // Three frames are far short of the 0.4 s by which the payout is normally in, so the press
    // lands before the bonus was paid. The balance must still rise by 50, neither 0 nor 100.
    step(3);
    tap(*dialog->ButtonContinue);
    stepSeconds(1.0);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(play().GameStatus, Game_Status::START);
    EXPECT_EQ(data().Coin, before + 50);
}

TEST_F(LevelClearDialogTest, SixtyConfettiPiecesShowAfterTheirDelayAndAreGoneOnceFallen) {
    winLevelAt(0);
    // Read on the frame the dialog opens: the pieces exist from the start, but are inactive until
    // their own delay has run out.
    auto [alive, shown] = confetti();
    EXPECT_EQ(alive, quenvale::DialogLevelClear::CONFETTI_COUNT);
    EXPECT_LE(shown, 1) << "each waits for its own delay";
    // Just past the longest delay of 1 s. The check that some are still alive keeps the comparison
    // from passing as 0 == 0.
    stepSeconds(1.05);
    std::tie(alive, shown) = confetti();
    EXPECT_EQ(shown, alive) << "every delay has passed";
    EXPECT_GT(alive, 0);
    // 1.05 s + 1.7 s = 2.75 s since the opening, past the 2.6 s that the slowest piece can take.
    stepSeconds(1.7);  // the longest delay and fall: 1 s + 1.6 s
    EXPECT_EQ(confetti().first, 0);
    pressContinue();
    winLevelAt(data().CurrentLevel);
    EXPECT_EQ(confetti().first, quenvale::DialogLevelClear::CONFETTI_COUNT) << "60 again per showing";
}

/// Pictures of the dialog over a won level, written to $QUENVALE_DIALOG_SHOTS (a folder) for a
/// person to look at; skipped when it is not set.
class LevelClearDialogShots : public LevelClearDialogTest, public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    // Starts from the harness's own settings and changes the output to the size of the current
    // parameter, so one test body gives a picture per size.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(PlayHarness::startupConfig(), GetParam());
    }
    void shoot(const std::filesystem::path& folder, const std::string& name) {
        writeShot(GetParam(), folder, name);
    }
};

TEST_P(LevelClearDialogShots, LevelClear) {
    // The check runs in the test body, after SetUp, so a skipped picture test has still started
    // the stage.
    const char* folder = std::getenv("QUENVALE_DIALOG_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_DIALOG_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    winLevelAt(2);
    // At 0.55 s pieces are in the air and the level number is on its way out. The second picture,
    // at 1.55 s, comes after the new number has settled.
    stepSeconds(0.55);
    shoot(folder, "level-clear-confetti");
    stepSeconds(1.0);
    shoot(folder, "level-clear");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelClearDialogShots, ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             // The size becomes the end of the test name, as in "720x1280".
                             // Letters and digits alone keep it valid for GoogleTest.
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
