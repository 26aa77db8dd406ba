/*
 * Exercises the sliding, fading panel base GameState and the in-game HUD PlayUI inside a harness
 * world with real audio and a real play controller. PanelTest supplies both to the two fixtures:
 * one builds a bare panel by hand, the other instantiates the registered HUD template. Tests call
 * the component, step the world, then read positions, texts and the bar, with the saved record and
 * the controller's SurvivalMode as shared state. A frame must pass after building so that the
 * first enable runs, and animated values are read at their targets after kSettle, while texts are
 * checked right after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "content/ui/PlayHud.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AudioController.h"
#include "game/ui/GameState.h"
#include "game/ui/PlayUI.h"
#include "tests/support/game/GameHarness.h"

namespace {

using engine::GameObject;
using engine::UiBuilder;
using quenvale::GameController;
using quenvale::GameState;
using quenvale::PlayUI;
using Audio = quenvale::DATA_RESOURCES::AUDIO;

constexpr double kSettle = 0.5;  // longer than every panel and bar animation

// Returns a reference into the singleton save, so a value written here is what the HUD reads, and
// HUD writes show up here.
quenvale::DataGame& record() { return quenvale::Preference::Instance().DataGame; }

/// The real audio component recording what it plays, and the play controller the panels ask.
class PanelTest : public testing_support::GameHarness {
protected:
    // The HUD template is registered here because the PlayUITest set-up, which runs this one
    // first, looks it up by name. The audio controller goes into a static pointer, so it has to be
    // taken out again in TearDown.
    void SetUp() override {
        GameHarness::SetUp();
        content::ui::registerPlayHud();
        GameObject& audio = GameObject::create("Audio");
        audio.addComponent<engine::AudioSource>();
        GameController::AudioController = &audio.addComponent<quenvale::AudioController>();
        play = &GameObject::create("PlayController").addComponent<quenvale::PlayController>();
    }
    // The static pointer outlives the fixture. It is cleared before the base tears down, so that
    // it does not go on pointing at this test's component.
    void TearDown() override {
        GameController::AudioController = nullptr;
        GameHarness::TearDown();
    }

    // Counts one-shot events by the loaded clip's own name. Without a recorder the count is 0, so
    // a test that expects a sound fails with a plain mismatch instead of dereferencing null.
    int appearSoundsHeard() const {
        const std::string appear = engine::Resources<engine::AudioClip>::load(Audio::APPEAR)->name();
        const auto* recorder = world->service<engine::AudioSystem>().recorder();
        return recorder ? static_cast<int>(recorder->count(engine::AudioEvent::Kind::OneShot, appear)) : 0;
    }

    quenvale::PlayController* play = nullptr;
};

// ---- GameState ------------------------------------------------------------------------------

constexpr float kTopHeight = 200.0f;
constexpr float kBottomHeight = 150.0f;
constexpr float kTopRestY = 540.0f;  // a 200-high strip at the top of the 1280-high canvas
// Measured from the canvas centre: the bottom edge is at -640, plus half of the 150-high strip
// gives -565.
constexpr float kBottomRestY = -565.0f;

/// A panel with the chosen parts: a strip at the top, one at the bottom, a fading centre.
class GameStateTest : public PanelTest {
protected:
    // Call this before any of the helpers below, as they read through `panel`. The active flag is
    // set before GameState is added, so with `active` false the component gets no enable until
    // Open. Without the top strip `Top` stays unset, and topY() and expectOpen() must not be used.
    GameState& makePanel(bool withTop = true, bool active = true) {
        UiBuilder canvas = UiBuilder::canvas("Canvas");
        UiBuilder panelObject = canvas.child("Panel").stretch().active(active);
        GameState& state = panelObject.object().addComponent<GameState>();
        if (withTop)
            state.Top = &panelObject.child("Top").anchors({0, 1}, {1, 1}).pivot({0.5f, 0.5f})
                             .position({0, -kTopHeight / 2}).size({0, kTopHeight}).rect();
        state.Bottom = &panelObject.child("Bottom").anchors({0, 0}, {1, 0}).pivot({0.5f, 0.5f})
                            .position({0, kBottomHeight / 2 + 0.0f}).size({0, kBottomHeight}).rect();
        state.Center = &panelObject.child("Center").stretch().group().rect();
        panel = &state;
        return state;
    }
    float topY() const { return panel->Top->transform().localPosition().y; }
    float bottomY() const { return panel->Bottom->transform().localPosition().y; }
    float centerAlpha() const { return panel->Center->getComponent<engine::CanvasGroup>()->alpha; }
    bool panelActive() const { return panel->gameObject().activeSelf(); }
    // Compares with the authored places almost exactly, so the entrance has to land on its target
    // and not merely near it. Use it only after the animation has had time to end.
    void expectOpen() const {
        EXPECT_TRUE(panelActive());
        EXPECT_FLOAT_EQ(topY(), kTopRestY);
        EXPECT_FLOAT_EQ(bottomY(), kBottomRestY);
        EXPECT_FLOAT_EQ(centerAlpha(), 1.0f);
    }

    GameState* panel = nullptr;
};

// Hidden means one full strip height past the rest place: the top goes from 540 to 740, the bottom
// from -565 to -715, and the centre's alpha to 0. Closing has to lead back to these same values,
// so that the next entrance starts from them.
TEST_F(GameStateTest, FirstEnableHidesThePartsBeyondTheEdgesAndOpenCloseAnimateThem) {
    makePanel();
    step();
    EXPECT_FLOAT_EQ(topY(), kTopRestY + kTopHeight);
    EXPECT_FLOAT_EQ(bottomY(), kBottomRestY - kBottomHeight);
    EXPECT_FLOAT_EQ(centerAlpha(), 0.0f);

    panel->Top->transform().setLocalPosition({37.0f, topY()});  // only y belongs to the animation
    panel->Open();
    stepSeconds(kSettle);
    expectOpen();
    EXPECT_FLOAT_EQ(panel->Top->transform().localPosition().x, 37.0f);
    EXPECT_EQ(appearSoundsHeard(), 1);

    panel->Close();
    stepSeconds(kSettle);
    EXPECT_FALSE(panelActive());
    EXPECT_FLOAT_EQ(topY(), kTopRestY + kTopHeight);
    EXPECT_FLOAT_EQ(bottomY(), kBottomRestY - kBottomHeight);
    EXPECT_FLOAT_EQ(centerAlpha(), 0.0f);

    panel->Close();  // already closed: runs out again and stays inactive
    stepSeconds(kSettle);
    EXPECT_FALSE(panelActive());
    EXPECT_FLOAT_EQ(topY(), kTopRestY + kTopHeight);
}

// The second Open comes 0.1 s into the entrance. The position must be unchanged straight after the
// call, which shows that the replay does not jump back to 740 first. The appear sound belongs to
// the call, hence two of them.
TEST_F(GameStateTest, OpeningAnOpenPanelReplaysTheEntrance) {
    makePanel();
    step();
    panel->Open();
    stepSeconds(0.1);
    const float partWay = topY();
    EXPECT_GT(partWay, kTopRestY);
    panel->Open();  // from wherever the parts are
    EXPECT_FLOAT_EQ(topY(), partWay);
    stepSeconds(kSettle);
    expectOpen();
    EXPECT_EQ(appearSoundsHeard(), 2);
}

// Close leaves a deactivation waiting at the end of the exit. Open, called 0.15 s into it, has to
// cancel that as well as turn the strips round; otherwise the panel would vanish later, which the
// two-second wait would reveal.
TEST_F(GameStateTest, OpenWhileLeavingStaysActiveAndSlidesBack) {
    makePanel();
    step();
    panel->Open();
    stepSeconds(kSettle);
    panel->Close();
    stepSeconds(0.15);
    EXPECT_GT(topY(), kTopRestY);
    panel->Open();
    stepSeconds(2.0);  // well past the moment the exit would have ended
    expectOpen();
}

// The bottom strip and the centre still run out to -715 and alpha 0, but the object stays active.
// Code that takes activeSelf as the sign of a closed panel can't rely on it for a panel without a
// top strip.
TEST_F(GameStateTest, PanelWithoutTopStripIsNeverDeactivatedByClose) {
    makePanel(/*withTop=*/false);
    step();
    panel->Open();
    stepSeconds(kSettle);
    panel->Close();
    stepSeconds(2.0);
    EXPECT_TRUE(panelActive());
    EXPECT_FLOAT_EQ(bottomY(), kBottomRestY - kBottomHeight);
    EXPECT_FLOAT_EQ(centerAlpha(), 0.0f);
}

// The panel is built inactive, so the step does not enable it and Open itself causes the first
// enable. The rest places must be the authored 540 and -565; if the hidden places were taken for
// them, the panel would settle outside the canvas.
TEST_F(GameStateTest, OpenBeforeTheFirstEnableKeepsTheAuthoredRestPlaces) {
    makePanel(/*withTop=*/true, /*active=*/false);
    step();
    panel->Open();
    stepSeconds(0.05);
    EXPECT_GT(topY(), kTopRestY) << "enters from beyond the edge";
    stepSeconds(kSettle);
    expectOpen();
}

// The step lets the destruction take effect before the lookup. The cached pointer must then read
// as null, and a controller created later must be found with no reset call. `play` dangles from
// here on.
TEST_F(GameStateTest, PlayControllerIsFoundAgainOnceTheCachedOneIsGone) {
    EXPECT_EQ(GameState::PlayController(), play);
    engine::destroy(play->gameObject());
    step();
    EXPECT_EQ(GameState::PlayController(), nullptr);
    auto& next = GameObject::create("PlayController").addComponent<quenvale::PlayController>();
    EXPECT_EQ(GameState::PlayController(), &next);
}

// ---- PlayUI ---------------------------------------------------------------------------------

/// The real HUD template, enabled once.
class PlayUITest : public PanelTest {
protected:
    // The base set-up goes first because it registers the template. A failed ASSERT here keeps the
    // test body from running, so the bodies may use `ui` unchecked. The closing step gives the HUD
    // its first frame.
    void SetUp() override {
        PanelTest::SetUp();
        const engine::Template* hud = engine::Templates::find(content::ui::kPlayHudTemplate);
        ASSERT_NE(hud, nullptr);
        ui = hud->instantiate().getComponentInChildren<PlayUI>();
        ASSERT_NE(ui, nullptr);
        step();
    }
    std::string text(const engine::Ref<engine::Text>& t) const { return t->text; }
    float bar() const { return ui->Progress->value(); }
    // The HUD shows or hides a label together with the parent that holds it, so the parent's own
    // active flag is read, not the text's.
    static bool holderActive(const engine::Ref<engine::Text>& t) {
        return t->transform().parent()->gameObject().activeSelf();
    }

    PlayUI* ui = nullptr;
};

// Levels are stored from 0 and shown from 1, so index 9 reads "Lv 10" with "11" as the next.
TEST_F(PlayUITest, SetLevelShowsTheLevelAndTheNextOneAndResetsProgress) {
    struct Case {
        int level;
        const char* current;
        const char* next;
    };
    for (const Case c : {Case{0, "Lv 1", "2"}, Case{9, "Lv 10", "11"}}) {
        SCOPED_TRACE(c.level);
        // Fills the bar to 60 first, so that the zero below is the work of SetLevel. The bar is
        // then read without settling: a new level empties it at once.
        ui->UpdateProgress2(60.0f);
        stepSeconds(kSettle);
        ui->SetLevel(c.level);
        EXPECT_EQ(record().CurrentLevel, c.level);
        EXPECT_EQ(text(ui->TextCurrentLevel), c.current);
        EXPECT_EQ(text(ui->TextNextLevel), c.next);
        EXPECT_FLOAT_EQ(bar(), 0.0f);
        EXPECT_EQ(text(ui->TextScore), "0%");
        EXPECT_EQ(ui->Score, 0);
        EXPECT_TRUE(holderActive(ui->TextCurrentLevel));
    }
}

// Only the upper end is clamped: 150 is kept as 100, while -5 is stored and shown as it is.
TEST_F(PlayUITest, SetPercentCapsAtOneHundredOnly) {
    struct Case {
        int score;
        const char* shown;
        int kept;
    };
    for (const Case c : {Case{150, "100%", 100}, Case{100, "100%", 100}, Case{37, "37%", 37}, Case{-5, "-5%", -5}}) {
        SCOPED_TRACE(c.score);
        ui->SetPercent(c.score);
        EXPECT_EQ(text(ui->TextScore), c.shown);
        EXPECT_EQ(ui->Score, c.kept);
    }
}

// `ball` counts from 0, so the share is (ball + 1) / total: ball 4 of 10 gives 50, ball 0 of 3
// gives 33.3 and reads "33%". The last ball fills the bar to 100 while the text stops at 99. In
// the largest case ball + 1 is exactly the int maximum and still fits.
TEST_F(PlayUITest, ProgressFromDestroyedBallsNeverShowsCompleteButTheBarMayFill) {
    struct Case {
        int total;
        int ball;
        float bar;
        const char* shown;
    };
    const Case cases[] = {
        {10, 9, 100.0f, "99%"},
        {10, 4, 50.0f, "50%"},
        {3, 0, 100.0f / 3.0f, "33%"},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1, 100.0f, "99%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ball);
        // Setting the total also empties the bar; settling here lets that end, so each case starts
        // from 0.
        ui->SetMaxBall(c.total);
        stepSeconds(kSettle);
        ui->UpdateProgress(c.ball);
        EXPECT_EQ(text(ui->TextScore), c.shown);
        stepSeconds(kSettle);
        EXPECT_FLOAT_EQ(bar(), c.bar);
    }
}

// SetMaxBall is not called, so there is no total to divide by. UpdateProgress must return without
// touching text, score or bar, and the 42 set beforehand makes any change visible.
TEST_F(PlayUITest, ProgressWithoutABallTotalChangesNothing) {
    ui->SetPercent(42);
    ui->UpdateProgress2(42.0f);
    stepSeconds(kSettle);
    ui->UpdateProgress(5);  // no total known yet
    stepSeconds(kSettle);
    EXPECT_EQ(text(ui->TextScore), "42%");
    EXPECT_EQ(ui->Score, 42);
    EXPECT_FLOAT_EQ(bar(), 42.0f);
}

// The text drops at once, whereas the bar runs down over time and is read after settling.
TEST_F(PlayUITest, SetMaxBallEmptiesTheBarAndThePercentage) {
    ui->UpdateProgress2(80.0f);
    stepSeconds(kSettle);
    ui->SetMaxBall(12);
    EXPECT_EQ(text(ui->TextScore), "0%");
    stepSeconds(kSettle);
    EXPECT_FLOAT_EQ(bar(), 0.0f);
}

// The fraction is cut off, not rounded: 37.9 reads "37%", though the bar keeps 37.9. NaN counts as
// empty and infinity as full. The NaN case follows one that left the bar at 100, so its 0 cannot
// be a leftover.
TEST_F(PlayUITest, BossProgressShowsTheWholePercentTaken) {
    struct Case {
        float value;
        float bar;
        const char* shown;
    };
    const Case cases[] = {
        {37.9f, 37.9f, "37%"},
        {100.0f, 100.0f, "100%"},
        {std::nanf(""), 0.0f, "0%"},
        {std::numeric_limits<float>::infinity(), 100.0f, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ui->UpdateProgress2(c.value);
        EXPECT_EQ(text(ui->TextScore), c.shown);
        stepSeconds(kSettle);
        EXPECT_FLOAT_EQ(bar(), c.bar);
    }
}

// In survival the score is a plain number: SetLevel clears the 55 to "0" and hides the level
// holder. From a best of 10, a score of 7 leaves the record alone, and 7 + 5 = 12 raises it with
// its label in the same call. Adding the int maximum to 1012 would overflow, so the sum saturates.
TEST_F(PlayUITest, SurvivalScoreRaisesTheBestScoreAsSoonAsItPassesIt) {
    play->SurvivalMode = true;
    record().HighScore = 10;
    record().CurrentLevel = 4;
    ui->SetPercent(55);
    ui->SetLevel(4);
    EXPECT_EQ(ui->Score, 0);
    EXPECT_EQ(text(ui->TextScore), "0");
    EXPECT_FALSE(holderActive(ui->TextCurrentLevel));
    EXPECT_EQ(record().CurrentLevel, 4);

    ui->AddScore(7);
    EXPECT_EQ(record().HighScore, 10);
    EXPECT_EQ(text(ui->TextHighScore), "10");
    ui->AddScore(5);
    EXPECT_EQ(ui->Score, 12);
    EXPECT_EQ(record().HighScore, 12);
    EXPECT_EQ(text(ui->TextHighScore), "12");
    ui->AddScore(1000);
    EXPECT_EQ(text(ui->TextScore), "1,012");

    ui->AddScore(std::numeric_limits<int>::max());  // stops at the largest score
    EXPECT_EQ(ui->Score, std::numeric_limits<int>::max());
    EXPECT_EQ(record().HighScore, std::numeric_limits<int>::max());
}

// Open reads SurvivalMode, so the flag is set before the call. Survival comes first, so the level
// pass also has to bring back what the survival pass hid.
TEST_F(PlayUITest, OpenShowsThePartsOfTheMode) {
    for (const bool survival : {true, false}) {
        SCOPED_TRACE(survival);
        play->SurvivalMode = survival;
        ui->Open();
        EXPECT_EQ(holderActive(ui->TextCurrentLevel), !survival);
        EXPECT_EQ(holderActive(ui->TextHighScore), survival);
        EXPECT_EQ(ui->Progress->gameObject().activeSelf(), !survival);
    }
}

TEST_F(PlayUITest, CoinCounterFollowsTheBalanceEveryFrame) {
    struct Case {
        int coin;
        const char* shown;
    };
    // The balance is written straight into the record with no call to the HUD, so one frame must
    // be enough to pick it up. Short forms cut off rather than round: 1999 reads "1.9k", never
    // showing more than the player has.
    for (const Case c : {Case{5, "5"}, Case{1999, "1.9k"}, Case{1234567, "1.2M"}}) {
        record().Coin = c.coin;
        step();
        EXPECT_EQ(text(ui->TextCoin), c.shown);
    }
}

}  // namespace
