/*
 * Drives the settings and rate-us dialogs through real taps in a running play stage and checks
 * what they change: the live record, the record on disk, the recorded sounds, the opened links and
 * the ad requests. The base fixture fetches both dialogs and swaps the link opener for a recorder.
 * Fixtures built on it win a level and press continue, start from a record that was already asked
 * for a rating, or take pictures at several sizes. Since taps and dialogs need frames to act,
 * steps of time stand between an action and its check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsController.h"
#include "game/app/GameController.h"
#include "game/common/GameLinks.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/ui/DialogLevelClear.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogRateUs.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/MenuUI.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::DataGame;
using quenvale::DialogRateUs;
using quenvale::DialogSetting;
using quenvale::GameController;

// The live record by reference: a test that writes to it changes the running game at once, while
// the disk copy is read through stored().
DataGame& data() { return quenvale::Preference::Instance().DataGame; }

// Kept at file level because the opener is a free function with no fixture to write to. SetUp
// empties it, so links from an earlier test do not count.
std::vector<std::string> g_opened;
bool recordOpened(const std::string& url) {
    g_opened.push_back(url);
    return true;
}

/// The real play stage at START, the menu in, the settings and rate-us dialogs from the manager.
class SettingsDialogsTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        stepSeconds(0.5);
        setting = GameController::DialogManager->DialogSetting();
        rateUs = GameController::DialogManager->DialogRateUs();
        ASSERT_NE(setting, nullptr);
        ASSERT_NE(rateUs, nullptr);
        g_opened.clear();
        engine::setUrlOpener(recordOpened);
    }
    void TearDown() override {
        // The opener is process-wide, so the recorder is taken out before the harness goes down
        // and does not carry over into other tests.
        engine::setUrlOpener(nullptr);
        PlayHarness::TearDown();
    }

    static bool isOpen(const quenvale::Popup& dialog) { return dialog.gameObject().activeSelf(); }
    // Looks at the whole parent chain, so a mark inside a closed dialog counts as not shown
    // whatever its own state. Check marks only while the dialog is open.
    static bool markShown(const engine::UiImage& mark) { return mark.gameObject().activeInHierarchy(); }
    void openSettings() {
        tap(*play().MenuUI->ButtonSetting);
        stepSeconds(0.5);
    }
    /// The record as it is on the disk now.
    std::optional<DataGame> stored() {
        // A fresh store over the same folder reads what was really written, not what the game
        // holds in memory. The result is empty both when there is no text and when the text yields
        // no record.
        const std::optional<std::string> text = engine::SettingsStore(dataDir).get("Quenvale");
        if (!text) return std::nullopt;
        quenvale::RecordReadResult read = quenvale::RecordXml::Read(*text);
        return read.Record ? std::optional<DataGame>(*read.Record) : std::nullopt;
    }
    // Counts recorded events of one kind since the last clearSounds(). It gives 0 without a
    // recorder too, so a test that expects silence should also expect sound somewhere, as the
    // audio test does in its second half.
    std::uint64_t played(engine::AudioEvent::Kind kind) const {
        std::uint64_t n = 0;
        if (const auto* recorder = world->service<engine::AudioSystem>().recorder())
            for (const engine::AudioEvent& event : recorder->events()) n += event.kind == kind;
        return n;
    }
    void clearSounds() {
        if (auto* recorder = world->service<engine::AudioSystem>().recorder()) recorder->clear();
    }

    DialogSetting* setting = nullptr;
    DialogRateUs* rateUs = nullptr;
};

// One row ties a switch's button to its mark and its record flag. The members are pointers to
// members, applied to the live dialog and record with ->* and .*, so one loop covers the three
// switches.
struct SwitchCase {
    const char* name;
    engine::Ref<engine::Button> DialogSetting::*button;
    engine::Ref<engine::UiImage> DialogSetting::*mark;
    bool DataGame::*flag;
};
const SwitchCase kSwitches[] = {
    {"music", &DialogSetting::ButtonMusic, &DialogSetting::ImageXMusic, &DataGame::IsMusic},
    {"sound", &DialogSetting::ButtonSound, &DialogSetting::ImageXSound, &DataGame::IsSound},
    {"vibration", &DialogSetting::ButtonVibrate, &DialogSetting::ImageXVibrate, &DataGame::IsVibrate},
};

TEST_F(SettingsDialogsTest, TheMenuButtonOpensTheSettingsAndEachSwitchFlipsItsFlagAndMarkTwiceBack) {
    ASSERT_TRUE(play().MenuUI->ButtonSetting->gameObject().activeInHierarchy());
    openSettings();
    ASSERT_TRUE(isOpen(*setting));
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        engine::UiImage& mark = *(setting->*c.mark);
        // The mark is the inverse of the flag: it shows while the flag is false. Each pass goes
        // on, off, on, which leaves the record as it was for the next row.
        ASSERT_TRUE(data().*c.flag);
        EXPECT_FALSE(markShown(mark)) << "a new record has everything on";
        tap(*(setting->*c.button));
        EXPECT_FALSE(data().*c.flag);
        EXPECT_TRUE(markShown(mark));
        EXPECT_TRUE(isOpen(*setting)) << "a switch leaves the dialog open";
        tap(*(setting->*c.button));
        EXPECT_TRUE(data().*c.flag);
        EXPECT_FALSE(markShown(mark));
    }
    tap(*setting->ButtonClose);
    stepSeconds(0.4);
    EXPECT_FALSE(isOpen(*setting));
}

TEST_F(SettingsDialogsTest, OpeningShowsTheMarksOfTheFlagsAsTheyAreNow) {
    openSettings();
    tap(*setting->ButtonClose);
    stepSeconds(0.4);
    // Changed elsewhere (a restored record, say) while the dialog was closed.
    data().IsMusic = false;
    data().IsVibrate = false;
    openSettings();
    EXPECT_TRUE(markShown(*setting->ImageXMusic));
    EXPECT_FALSE(markShown(*setting->ImageXSound));
    EXPECT_TRUE(markShown(*setting->ImageXVibrate));
}

TEST_F(SettingsDialogsTest, ASwitchIsWrittenAtTheNextSavePointNotAtOnce) {
    openSettings();
    tap(*setting->ButtonMusic);
    tap(*setting->ButtonVibrate);
    step(3);
    // A record is already on disk at this point, still with music on, so the next check compares
    // against an older save and not against nothing.
    ASSERT_TRUE(stored().has_value());
    EXPECT_TRUE(stored()->IsMusic) << "a toggle alone does not write the record";
    // The application pause is the save point here. Sound was not touched and must come back true,
    // which shows that only the switched flags changed.
    world->sendApplicationPause(true);
    step();
    world->sendApplicationPause(false);
    step();
    ASSERT_TRUE(stored().has_value());
    EXPECT_FALSE(stored()->IsMusic);
    EXPECT_TRUE(stored()->IsSound);
    EXPECT_FALSE(stored()->IsVibrate);
}

TEST_F(SettingsDialogsTest, TheAudioObeysTheSwitchesFromTheNextSoundOn) {
    openSettings();
    tap(*setting->ButtonMusic);
    tap(*setting->ButtonSound);
    tap(*setting->ButtonClose);
    stepSeconds(0.5);
    // Cleared after the dialog has closed, so that the counts below cover only the upgrade and the
    // run.
    clearSounds();
    data().Coin = 1000;
    tap(*play().MenuUI->ButonUpgradeSpeed);
    stepSeconds(0.3);
    // Without this check a missed tap would look the same as a muted one, since both leave no
    // sound.
    ASSERT_EQ(data().FireSpeed, 6) << "the upgrade went through";
    EXPECT_EQ(played(engine::AudioEvent::Kind::OneShot), 0u) << "no click and no level-up sound";
    pressToStart();
    stepSeconds(0.5);
    ASSERT_EQ(play().GameStatus, quenvale::Game_Status::PLAYING);
    EXPECT_EQ(played(engine::AudioEvent::Kind::Play), 0u) << "no music starts, and the gun is silent";
    EXPECT_EQ(played(engine::AudioEvent::Kind::OneShot), 0u);

    // Ends the press left down by pressToStart() before the stage is put back to START, so the
    // second run can begin with a new press.
    release(screenPointAt({0.0f, 0.0f}));
    step();
    play().SetGameStatus(quenvale::Game_Status::START);
    stepSeconds(1.0);
    openSettings();
    tap(*setting->ButtonMusic);
    tap(*setting->ButtonSound);
    tap(*setting->ButtonClose);
    stepSeconds(0.5);
    clearSounds();
    pressToStart();
    stepSeconds(0.5);
    EXPECT_GT(played(engine::AudioEvent::Kind::Play), 0u) << "the next run's music plays";
    EXPECT_GT(played(engine::AudioEvent::Kind::OneShot), 0u) << "and its effects";
}

TEST_F(SettingsDialogsTest, EveryRateUsButtonClosesItAndOnlyFiveStarsOpensTheStorePage) {
    struct Case {
        const char* name;
        engine::Ref<engine::Button> DialogRateUs::*button;
        bool opensStore;
    };
    for (const Case c : {Case{"1-4 stars", &DialogRateUs::Button14Stars, false},
                         Case{"close", &DialogRateUs::ButtonClose, false},
                         Case{"5 stars", &DialogRateUs::Button5Stars, true}}) {
        SCOPED_TRACE(c.name);
        // The same dialog is shown again for each row, so the list is emptied first and a link can
        // only come from this row's button.
        g_opened.clear();
        rateUs->Show();
        stepSeconds(0.5);
        tap(*(rateUs->*c.button));
        stepSeconds(0.4);
        EXPECT_FALSE(isOpen(*rateUs));
        EXPECT_EQ(g_opened, c.opensStore ? std::vector<std::string>{GameController::LinkGame()}
                                         : std::vector<std::string>{});
    }
    // rfind with position 0 can match only at the very start, so a result of 0 means the link
    // begins with https.
    EXPECT_EQ(GameController::LinkGame().rfind("https://", 0), 0u);
    EXPECT_NE(GameController::LinkGame().find(quenvale::GameLinks::PackageId), std::string::npos);
}

TEST_F(SettingsDialogsTest, AStorePageThatIsNoWebAddressIsRefusedAndTheDialogStillCloses) {
    // The prefix is shared by the whole program, so it is saved here and put back before the
    // checks.
    const std::string prefix = quenvale::GameLinks::StorePagePrefix;
    quenvale::GameLinks::StorePagePrefix = "file:///etc/passwd#";
    rateUs->Show();
    stepSeconds(0.5);
    tap(*rateUs->Button5Stars);
    stepSeconds(0.4);
    quenvale::GameLinks::StorePagePrefix = prefix;
    EXPECT_FALSE(isOpen(*rateUs));
    EXPECT_TRUE(g_opened.empty());
}

/// Wins level index `level` as the playfield does and lets the level-clear dialog settle.
class RateUsAfterLevelTest : public SettingsDialogsTest {
protected:
    // The level is a zero-based index, so 6 is the seventh level. NextLevel() is called directly
    // in place of playing the level out, and the wait for the dialog is capped at 400 frames so
    // that a dialog that never opens fails the test and does not hang it.
    void winLevelAt(std::int32_t level) {
        data().CurrentLevel = level;
        pressToStart();
        release(screenPointAt({0.0f, 0.0f}));
        step();
        ASSERT_EQ(play().GameStatus, quenvale::Game_Status::PLAYING);
        play().NextLevel();
        quenvale::DialogLevelClear* clear = GameController::DialogManager->DialogLevelClear();
        for (int frame = 0; frame < 400 && !isOpen(*clear); ++frame) step();
        ASSERT_TRUE(isOpen(*clear));
        stepSeconds(1.0);
    }
    /// Continue, and any interstitial it brings played out.
    void pressContinue() {
        tap(*GameController::DialogManager->DialogLevelClear()->ButtonContinue);
        // An ad gets up to five frames to appear. None showing is a normal outcome, as when the
        // rating dialog takes its place, and the helper then goes on without failing.
        for (int i = 0; i < 5 && !sdk::adnetwork::AdNetwork::current().showing(); ++i) step();
        if (sdk::adnetwork::AdNetwork::current().showing()) {
            ASSERT_TRUE(watchAdToTheEnd());
        }
        stepSeconds(0.5);
    }
    int interstitials() const { return GameController::AdsController->InterstitialRequests(); }
};

TEST_F(RateUsAfterLevelTest, TheSeventhLevelAsksForARatingOnceOverTheLifeOfTheRecord) {
    winLevelAt(6);
    int before = interstitials();
    pressContinue();
    EXPECT_TRUE(isOpen(*rateUs)) << "asked after the seventh level";
    EXPECT_EQ(interstitials(), before) << "instead of the interstitial";
    EXPECT_TRUE(data().RateUs);
    ASSERT_TRUE(stored().has_value());
    EXPECT_TRUE(stored()->RateUs) << "on the disk before the player answers";
    tap(*rateUs->ButtonClose);
    stepSeconds(0.4);
    EXPECT_FALSE(isOpen(*rateUs));

    // The same level cleared again (a record restored from a copy, say): never asked again.
    winLevelAt(6);
    // Counted again after the second win, so the difference belongs to this continue alone. With
    // the rating already asked, the interstitial is back and adds exactly one request.
    before = interstitials();
    pressContinue();
    EXPECT_FALSE(isOpen(*rateUs));
    EXPECT_EQ(interstitials(), before + 1);
}

/// A record that was asked already, written before the first scene: asked in an earlier run.
class RateUsAskedBeforeTest : public RateUsAfterLevelTest {
protected:
    void beforeFirstScene() override {
        DataGame record;
        record.RateUs = true;
        record.CurrentLevel = 6;
        record.DailyRewardLastTime = kStartTicks;  // greeted today: no daily reward over the field
        store->set("Quenvale", quenvale::RecordXml::Write(record));
    }
};

TEST_F(RateUsAskedBeforeTest, ARecordAskedInAnEarlierRunIsNeverAskedAgain) {
    // Confirms that the game loaded the stored record with its flag set, before the level is won.
    ASSERT_TRUE(data().RateUs);
    winLevelAt(6);
    const int before = interstitials();
    pressContinue();
    EXPECT_FALSE(isOpen(*rateUs));
    EXPECT_EQ(interstitials(), before + 1);
}

/// Pictures of the settings and rate-us dialogs and of the menu's shine and snow, written to
/// $QUENVALE_DIALOG_SHOTS (a folder) for a person to look at; skipped when it is not set.
class SettingsDialogsShots : public SettingsDialogsTest,
                             public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    // The game starts in the size of the test parameter, and shoot() passes that same size on, so
    // layout and picture agree.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(PlayHarness::startupConfig(), GetParam());
    }
    void shoot(const std::filesystem::path& folder, const std::string& name) { writeShot(GetParam(), folder, name); }
};

TEST_P(SettingsDialogsShots, SettingsRateUsAndTheMenuShine) {
    const char* folder = std::getenv("QUENVALE_DIALOG_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_DIALOG_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    data().Coin = 500;
    // Opening the menu again gives the 2.35 seconds below a known starting moment.
    play().MenuUI->Open();
    stepSeconds(2.35);  // the upgrade buttons' shine half way across
    shoot(folder, "menu-shine-snow");
    openSettings();
    shoot(folder, "settings-on");
    tap(*setting->ButtonMusic);
    tap(*setting->ButtonVibrate);
    stepSeconds(0.2);
    shoot(folder, "settings-music-vibration-off");
    tap(*setting->ButtonClose);
    stepSeconds(0.5);
    rateUs->Show();
    stepSeconds(1.6);
    shoot(folder, "rate-us");
    // The second picture is taken 2.2 seconds after Show(), 1.6 plus 0.6, to catch a later moment
    // of the same opening.
    stepSeconds(0.6);
    shoot(folder, "rate-us-shine");
}

// Runs the shots once upright and once wide. The last argument names each run by its size, such as
// 720x1280, and these names must stay unique within the suite.
INSTANTIATE_TEST_SUITE_P(Sizes, SettingsDialogsShots,
                         ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
