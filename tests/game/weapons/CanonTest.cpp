/*
 * Exercises the cannon from reset through aiming, firing, shielding and contact, mostly in a small
 * physics field and once in the full play scene. A test makes a cannon, presses a screen point,
 * advances fixed steps and then counts live bullets or reads the game status. Firing needs both a
 * held finger and the PLAYING status, while aiming needs only the finger. Saved upgrades are taken
 * over on Reset, so tests either save them beforehand or set the cannon's fields afterwards.
 * Picture tests compare screenshots and can write them to a path from the environment.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/PlayArt.h"
#include "content/art/ShieldArt.h"
#include "content/effects/PlayEffectTemplates.h"
#include "content/kit/paint/Sprites.h"
#include "content/scenes/BackgroundTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/common/ObjectTags.h"
#include "game/effects/EffectController.h"
#include "game/weapons/VemoPool.h"
#include "tests/game/weapons/WeaponsFixture.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::Game_Status;
using testing_support::WeaponsFixture;

class CanonTest : public WeaponsFixture {
protected:
    /// Presses at the cannon so it stays where it is.
    void holdFingerOnCanon(const quenvale::Canon& canon) { press(screenPointAt(canon.transform().position())); }

    /// Bullets spawned in each of `steps` fixed steps (bullets never leave on a field this tall).
    std::vector<int> rowsPerStep(int steps) {
        field->VertExtent = 1000.0f;
        std::vector<int> rows;
        // Bullets already in flight are the baseline, so each entry holds only that step's new
        // ones: live counts of 0, 2, 2 and 4 give 2, 0 and 2. This works only while no bullet goes
        // back to the pool between two counts.
        std::size_t before = liveBullets().size();
        for (int i = 0; i < steps; ++i) {
            fixedSteps();
            const std::size_t now = liveBullets().size();
            rows.push_back(static_cast<int>(now - before));
            before = now;
        }
        return rows;
    }
};

// The range of shots leaves room for float rounding. At 10 shots a second the interval is five
// steps, which gives 10 shots in 50 steps; if rounding stretches it to six, the shots fall on
// steps 1, 7 and so on to 49, which is 9.
struct RateCase {
    float fireSpeed;
    int minShots;  // shots in one second of 50 steps
    int maxShots;
    std::vector<int> rowPattern;  // bullets per shot, repeating
};

class CanonRateTest : public CanonTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(CanonRateTest, FiresRowsAtTheCappedRateStartingAtOnce) {
    const RateCase& c = GetParam();
    quenvale::Canon& canon = makeCanon();
    canon.FireSpeed = c.fireSpeed;
    // Caps the shots per second; speed beyond it goes into more bullets per row. 80 / 40 gives
    // rows of 2, and 100 / 40 = 2.5 is met by alternating rows of 2 and 3.
    canon.MaxSpeed = 40.0f;
    holdFingerOnCanon(canon);

    const std::vector<int> perStep = rowsPerStep(50);
    EXPECT_GT(perStep[0], 0) << "the first shot falls on the first step the finger is down";
    // Steps without a shot are dropped, so the index below counts shots and not steps, and the
    // repeating pattern lines up with it.
    std::vector<int> rows;
    for (int n : perStep)
        if (n > 0) rows.push_back(n);
    EXPECT_GE(static_cast<int>(rows.size()), c.minShots);
    EXPECT_LE(static_cast<int>(rows.size()), c.maxShots);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], c.rowPattern[i % c.rowPattern.size()]) << "shot " << i;
    EXPECT_TRUE(canon.IsShooting());
}

// A 1/40 s interval rounds up to two 0.02 s steps: 25 shots a second.
INSTANTIATE_TEST_SUITE_P(FireSpeeds, CanonRateTest,
                         ::testing::Values(RateCase{10.0f, 9, 10, {1}}, RateCase{40.0f, 25, 25, {1}},
                                           RateCase{80.0f, 25, 25, {2}}, RateCase{100.0f, 25, 25, {2, 3}}));

TEST_F(CanonTest, ARowLeavesTheMuzzleAndFansOutOneWidthApart) {
    quenvale::Canon& canon = makeCanon();
    canon.FireSpeed = 120.0f;  // three bullets a row
    holdFingerOnCanon(canon);
    fixedSteps();
    std::vector<quenvale::Bullet*> row = liveBullets();
    ASSERT_EQ(row.size(), 3u);
    const float muzzleX = canon.BulletEmiter->position().x;
    const float w = row[0]->Width();
    EXPECT_GT(w, 0.0f);
    // One step after firing the spread has barely begun, so every bullet is still within half a
    // width of the muzzle.
    for (auto* bullet : row) EXPECT_LT(std::abs(bullet->transform().position().x - muzzleX), w * 0.5f);

    // The cannon goes on firing during these steps, so the pointers from the first row are kept
    // and later rows stay out of the measurement.
    fixedSteps(6);  // past the 0.1 s spread
    std::vector<float> xs;
    for (auto* bullet : row) xs.push_back(bullet->transform().position().x - muzzleX);
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -w, 1e-4f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-4f);
    EXPECT_NEAR(xs[2], w, 1e-4f);
}

TEST_F(CanonTest, IsScaledToAnEighthOfTheFieldAndStandsOnTheGround) {
    quenvale::Canon& canon = makeCanon();
    EXPECT_NEAR(canon._canonScale, kHorz / 4.0f, 1e-5f);
    const engine::Bounds2D box = canon.BoxShape->bounds();
    // An eighth of the full field width, 2 × kHorz, is the same length as the kHorz / 4 expected
    // of the scale above.
    EXPECT_NEAR(box.size().x, 2.0f * kHorz / 8.0f, 1e-4f);
    EXPECT_NEAR(box.min().y, kGroundTop, 1e-4f);
    EXPECT_GT(canon.BulletEmiter->position().y, box.max().y) << "the muzzle is above the chassis";
}

TEST_F(CanonTest, AFingerBeyondTheScreenEdgeStopsTheCannonAtTheFieldEdge) {
    struct Case {
        float screenX;
        float side;
    };
    for (const Case c : {Case{-300.0f, -1.0f}, Case{1100.0f, 1.0f}}) {
        quenvale::Canon& canon = makeCanon();
        press({c.screenX, 600.0f});
        fixedSteps(40);
        const engine::Bounds2D box = canon.BoxShape->bounds();
        const float edge = c.side > 0.0f ? box.max().x : box.min().x;
        EXPECT_NEAR(edge, c.side * kHorz, 1e-3f) << c.screenX;
        // The finger is lifted and the cannon destroyed, each followed by a step, so the next case
        // starts with neither of them left over.
        release({c.screenX, 600.0f});
        fixedSteps();
        engine::destroy(canon.gameObject());
        fixedSteps();
    }
}

TEST_F(CanonTest, HeadsForThePointUnderTheFingerSixtyPercentEachStep) {
    quenvale::Canon& canon = makeCanon();
    fixedSteps(15);  // the reset slide is over
    press(screenPointAt({1.0f, 0.0f}));
    fixedSteps();
    // The cannon covers 60% of the remaining distance: 0.6 of 1.0 first, then 0.6 of the remaining
    // 0.4, which adds 0.24 and makes 0.84.
    EXPECT_NEAR(canon.transform().position().x, 0.6f, 1e-4f);
    fixedSteps();
    EXPECT_NEAR(canon.transform().position().x, 0.84f, 1e-4f);
}

TEST_F(CanonTest, WhileWaitingItMovesButDoesNotFire) {
    quenvale::Canon& canon = makeCanon();
    // Set after makeCanon and before the press, so the finger is never down while the game counts
    // as playing.
    play->GameStatus = Game_Status::WAIT;
    press(screenPointAt({1.5f, 0.0f}));
    fixedSteps(40);
    EXPECT_NEAR(canon.transform().position().x, 1.5f, 1e-3f);
    EXPECT_TRUE(liveBullets().empty());
    EXPECT_FALSE(canon.IsShooting());
}

TEST_F(CanonTest, FiringShowsTheShootAnimationUntilTheFingerLifts) {
    quenvale::Canon& canon = makeCanon();
    // Reads through the current track without a null check, so it may be used only while some
    // animation is playing.
    auto current = [&] { return canon.Skeleton->state().getCurrent(0)->animation().name(); };
    EXPECT_EQ(current(), "idle");
    holdFingerOnCanon(canon);
    fixedSteps();
    EXPECT_EQ(current(), "shoot");
    release(screenPointAt(canon.transform().position()));
    fixedSteps();
    EXPECT_EQ(current(), "idle");
    EXPECT_FALSE(canon.IsShooting());
}

TEST_F(CanonTest, AnUnknownAnimationClearsTheTracks) {
    quenvale::Canon& canon = makeCanon();
    canon.SetAnim("no such animation");
    EXPECT_EQ(canon.Skeleton->state().getCurrent(0), nullptr);
}

TEST_F(CanonTest, WheelsTurnWithThePositionAcrossTheField) {
    quenvale::Canon& canon = makeCanon();
    press(screenPointAt({1.5f, 0.0f}));
    fixedSteps(40);
    for (engine::Slot* wheel : {canon.LeftWheel, canon.RightWheel}) {
        ASSERT_NE(wheel, nullptr);
        const float x = canon.Skeleton->boneWorldPosition(wheel->bone()).x;
        // The expected angle depends on where the wheel is, not on how far it has rolled: at x = 1
        // it is -140 degrees by whatever path it came. Each wheel is checked against its own x,
        // since the two stand apart.
        EXPECT_NEAR(wheel->bone().rotation, -140.0f * x, 1e-2f);
    }
    EXPECT_NE(canon.LeftArm, nullptr);
    EXPECT_NE(canon.RightArm, nullptr);
}

struct ShieldCase {
    float secondsBeforeTouch;  // after a 3 s shield
    bool endsRun;
};

class CanonShieldTest : public CanonTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(CanonShieldTest, OnlyTheLastTenthOfTheShieldLetsABallThrough) {
    const ShieldCase c = GetParam();
    quenvale::Canon& canon = makeCanon();
    quenvale::Ball& ball = makeBall({0.0f, 3.0f}, 10.0f);
    canon.TimeImmortal = 3.0f;
    // Rounded rather than cut off, because 2.86 / 0.02 may come out just below 143 as a float and
    // truncation would lose a step.
    fixedSteps(static_cast<int>(std::lround(c.secondsBeforeTouch / kStep)));
    EXPECT_TRUE(shield->activeSelf());
    EXPECT_EQ(shield->transform().position(), canon.transform().position());

    // The ball is moved onto the cannon only now, so the contact begins at the chosen moment. One
    // that began earlier under the shield would not end the run, as the next test shows.
    ball.transform().setPosition({0.0f, kGroundTop + 0.3f});
    fixedSteps(2);
    EXPECT_EQ(play->GameStatus, c.endsRun ? Game_Status::GAMEOVER : Game_Status::PLAYING);
}

// The tenth is a tenth of a second, not of the shield's length. Contact after 2.86 s leaves 0.14 s
// and the run goes on; contact after 2.94 s leaves 0.06 s and the run ends.
INSTANTIATE_TEST_SUITE_P(Shield, CanonShieldTest,
                         ::testing::Values(ShieldCase{0.02f, false}, ShieldCase{2.86f, false},
                                           ShieldCase{2.94f, true}));

TEST_F(CanonTest, AContactThatBeganUnderTheShieldDoesNotEndTheRunWhenItRunsOut) {
    quenvale::Canon& canon = makeCanon();
    canon.TimeImmortal = 3.0f;
    makeBall({0.0f, kGroundTop + 0.3f}, 10.0f);
    // The cast may drop a step, which does no harm here: 174 or 175 steps are both well past the 3
    // s shield.
    fixedSteps(static_cast<int>(3.5f / kStep));
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_EQ(canon.TimeImmortal, 0.0f);
    EXPECT_EQ(play->GameStatus, Game_Status::PLAYING);
}

TEST_F(CanonTest, OnlyBallsAndBombsEndTheRun) {
    struct Case {
        const char* tag;
        bool endsRun;
    };
    for (const Case c : {Case{quenvale::ObjectTags::COIN, false}, Case{quenvale::ObjectTags::BULLET, false}, Case{quenvale::ObjectTags::BOMB, true}, Case{quenvale::ObjectTags::BALL, true}}) {
        // Reset for every case, because the bomb ends the run; without this the ball case after it
        // would pass with no contact at all.
        play->GameStatus = Game_Status::PLAYING;
        quenvale::Canon& canon = makeCanon();
        engine::GameObject& other = engine::GameObject::create(c.tag);
        other.setTag(c.tag);
        // Without gravity the object stays overlapping the cannon's place for both steps instead
        // of falling.
        other.addComponent<engine::Rigidbody2D>().setGravityScale(0.0f);
        other.addComponent<engine::CircleCollider2D>().setRadius(0.2f);
        other.transform().setPosition({0.0f, kGroundTop + 0.3f});
        fixedSteps(2);
        EXPECT_EQ(play->GameStatus, c.endsRun ? Game_Status::GAMEOVER : Game_Status::PLAYING) << c.tag;
        engine::destroy(other);
        engine::destroy(canon.gameObject());
        fixedSteps();
    }
}

TEST_F(CanonTest, ResetTakesTheSavedUpgradesAndStopsFiring) {
    quenvale::Canon& canon = makeCanon();
    holdFingerOnCanon(canon);
    fixedSteps();
    // Confirms that there is firing to stop, otherwise the checks after Reset would prove nothing.
    ASSERT_TRUE(canon.IsShooting());
    auto& data = quenvale::Preference::Instance().DataGame;
    data.FirePower = 7.5f;
    data.FireSpeed = 55;
    canon.Reset();
    EXPECT_EQ(canon.FirePower, 7.5f);
    EXPECT_EQ(canon.FireSpeed, 55.0f);
    EXPECT_FALSE(canon.IsShooting());
    EXPECT_EQ(canon.Skeleton->state().getCurrent(0)->animation().name(), "idle");
}

TEST_F(CanonTest, RestartsTheGunSoundForEveryBullet) {
    quenvale::Canon& canon = makeCanon();
    // Gives a first row of two bullets, so a single step must record two plays of the gun and not
    // one per row.
    canon.FireSpeed = 80.0f;
    holdFingerOnCanon(canon);
    fixedSteps();
    const auto& heard = world->service<engine::AudioSystem>().recorded();
    const auto plays = std::count_if(heard.begin(), heard.end(), [](const engine::AudioEvent& e) {
        return e.kind == engine::AudioEvent::Kind::Play && e.sourceName == "Gun";
    });
    EXPECT_EQ(plays, 2);
    EXPECT_TRUE(gun->isPlaying());
}

}  // namespace

namespace {

using testing_support::WeaponsFixture;

// Draws each of the ten cannons firing over the scenery, checks by pixels that bullets appear
// above the muzzle, and gathers the pictures on one sheet.
class CanonPictureTest : public WeaponsFixture {
protected:
    static constexpr int kCropTop = 500;  // screen rows kept: the lower part of the field
    static constexpr int kShrink = 2;

    void SetUp() override {
        // Has to run first, since the shield that receives the sprite below belongs to the
        // fixture.
        WeaponsFixture::SetUp();
        auto& bubble = shield->addComponent<engine::SpriteRenderer>();
        bubble.sprite = content::kit::paint::sprite(content::art::kShieldSpritePath);
        bubble.sortingOrder = 21;
    }

    /// Every kShrink-th pixel of the lower screen, placed at cell `id` of a 5 x 2 sheet.
    static void paste(const engine::Image& shot, int id, engine::Image& sheet) {
        // Cells fill left to right, five to a row: id 7 lands in column 2 of the second row. The
        // cell size must match the one the sheet was made with in the test, or the pixels would
        // fall outside it.
        const int cellW = shot.width() / kShrink, cellH = (shot.height() - kCropTop) / kShrink;
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x)
                sheet.at((id % 5) * cellW + x, (id / 5) * cellH + y) = shot.at(x * kShrink, kCropTop + y * kShrink);
    }

    // Counts differing pixels in a strip 41 columns wide, from 20 to 300 rows above the muzzle.
    // The muzzle must be at least 20 pixels from the left and right edges, as only the top of the
    // strip is clamped to the picture.
    static int changedAboveMuzzle(const engine::Image& a, const engine::Image& b, engine::Vec2 muzzle) {
        const engine::Vec2 at = engine::Camera::main()->worldToScreen(muzzle);
        // Screen y grows upwards but image rows are counted from the top, hence the subtraction
        // from the height.
        const int column = static_cast<int>(at.x), bottom = a.height() - static_cast<int>(at.y);
        int changed = 0;
        for (int y = std::max(0, bottom - 300); y < bottom - 20; ++y)
            for (int x = column - 20; x <= column + 20; ++x)
                if (!(a.at(x, y) == b.at(x, y))) ++changed;
        return changed;
    }
};

TEST_F(CanonPictureTest, EveryCannonDrawsItsRowsOfBulletsOverTheScenery) {
    const engine::Template* scenery = engine::Templates::find(content::scenes::backgroundTemplatePath(0));
    ASSERT_NE(scenery, nullptr);
    scenery->instantiate().transform().setLocalScale({1.3f, 1.3f});
    const int width = engine::Screen::width() / kShrink, height = (engine::Screen::height() - kCropTop) / kShrink;
    engine::Image sheet(width * 5, height * 2);
    for (int id = 0; id < 10; ++id) {
        quenvale::Canon& canon = makeCanon(id);
        canon.FireSpeed = 100.0f;
        play->BulletSprite = content::kit::paint::sprite(content::art::bulletSpritePath(id));
        // The pictures are taken after 12 and 30 steps, at most 0.6 s in, so a one-second shield
        // is still up in both.
        if (id == 0) canon.TimeImmortal = 1.0f;  // the shield shows on the first picture
        fixedSteps(12);
        // Taken before the press as the reference. The finger then lands on the cannon itself, so
        // it does not slide aside and the difference above the muzzle comes from its firing.
        const engine::Image idle = screenshot();
        press(screenPointAt(canon.transform().position()));
        fixedSteps(18);
        const engine::Image firing = screenshot();
        EXPECT_GT(changedAboveMuzzle(idle, firing, canon.BulletEmiter->position()), 400) << "cannon " << id;
        paste(firing, id, sheet);
        release(screenPointAt(canon.transform().position()));
        fixedSteps(40);  // the last bullets leave
        // Removes the cannon's parent and not just the cannon, so nothing beside it stays for the
        // next picture.
        engine::destroy(canon.gameObject().transform().parent()->gameObject());
        fixedSteps();
    }
    // The sheet is written only when the variable is set; otherwise the pixel counts are the whole
    // test.
    if (const char* path = std::getenv("QUENVALE_CANNON_FIRING_SHEET")) {
        std::string error;
        EXPECT_TRUE(engine::writePng(sheet, path, error)) << error;
    }
}

}  // namespace

namespace {

class CanonInPlaySceneTest : public testing_support::PlayHarness {};

TEST_F(CanonInPlaySceneTest, AHeldFingerFiresPreloadedBulletsUnderThePlayfield) {
    quenvale::Canon& cannon = canon();
    quenvale::Preference::Instance().DataGame.FireSpeed = 20;
    const quenvale::VemoPool::Pool& pool = quenvale::VemoPool::pools.at(cannon.Bullet);
    // The counter moves when the pool has to make a new clone, so an unchanged value later shows
    // that every shot reused one prepared in advance.
    const std::int32_t clonesBefore = pool.nextId;
    stepSeconds(0.6);  // the cannon has bounced down onto the ground
    pressToStart();
    ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
    stepSeconds(0.5);
    const auto bullets = world->findObjectsOfType<quenvale::Bullet>();
    // 20 shots a second for half a second is about 10 bullets; asking for 8 leaves slack for
    // rounding.
    EXPECT_GE(bullets.size(), 8u);
    for (const quenvale::Bullet* bullet : bullets) EXPECT_EQ(bullet->transform().parent(), &field().transform());
    EXPECT_EQ(pool.nextId, clonesBefore) << "the warmed-up clones suffice";
    EXPECT_NEAR(cannon._canonScale, field().HorzExtent / 4.0f, 1e-4f);
    if (const char* path = std::getenv("QUENVALE_PLAY_FIRING_SHOT")) {
        std::string error;
        EXPECT_TRUE(engine::writePng(screenshot(), path, error)) << error;
    }
}

}  // namespace

namespace {

class CanonUpgradeTest : public testing_support::WeaponsFixture {};

TEST_F(CanonUpgradeTest, AnAbsurdSavedFireSpeedCapsTheRowInsteadOfFreezingTheGame) {
    quenvale::Preference::Instance().DataGame.FireSpeed = 2147483647;
    quenvale::Canon& canon = makeCanon();
    // A float cannot hold this number exactly; both sides round to 2147483648, so the exact
    // comparison holds.
    EXPECT_EQ(canon.FireSpeed, 2147483647.0f);
    press(screenPointAt(canon.transform().position()));
    fixedSteps();
    // With 40 shots a second as the limit, this speed would call for over 53 million bullets in
    // one row; the row stops at 64 instead.
    EXPECT_EQ(liveBullets().size(), 64u);
    fixedSteps(2);
    // Two steps make up one firing interval, so exactly one more full row joins the first.
    EXPECT_EQ(liveBullets().size(), 128u);
}

}  // namespace

namespace {

TEST_F(CanonUpgradeTest, PowerUpFlashesAtTheCannonAndShakesBackToItsSize) {
    auto& effects = engine::GameObject::create("EffectController").addComponent<quenvale::EffectController>();
    effects.PowerUp = engine::Templates::find(content::effects::kPowerUpPrefab);
    ASSERT_NE(effects.PowerUp, nullptr);
    // Must be in place before PowerUp is called, as the flashes are expected as children of this
    // controller.
    play->EffectController = &effects;
    quenvale::Canon& canon = makeCanon();
    // Read before the first shake, while the scale is still undisturbed.
    const engine::Vec2 rest = canon.transform().localScale();
    canon.PowerUp();
    fixedSteps(3);
    canon.PowerUp();  // again while it shakes: the scale still comes back to rest
    // Each call adds its own flash, and the first is still there when the second starts.
    EXPECT_EQ(effects.transform().childCount(), 2);
    fixedSteps(15);
    // Compared exactly: a second shake that took the scale it found in mid-shake as its resting
    // size would fail here.
    EXPECT_EQ(canon.transform().localScale(), rest);
}

}  // namespace
