/*
 * Checks the two boss templates, first as built objects and then in play, and can write pictures
 * of them. bossTemplate takes a template from the play controller's list, and placeBoss and
 * dropBomb put objects on the field at the cannon's scale. The static tests compare components,
 * animation names and the hit circle with the drawn body; the moving ones step the world and watch
 * positions and contacts. BossShots reuses the same fixture with an output size and a boss number
 * as parameters, and skips itself unless a folder is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/bosses/BossTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "game/boss/BombBoss.h"
#include "game/boss/Boss1.h"
#include "game/boss/Boss2.h"
#include "game/boss/BossHit.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/effects/QuickFlash.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using engine::GameObject;
using engine::Vec2;

/// Writes down the tags of everything its object collides with (the list outlives the object).
class ContactLog : public engine::Behaviour {
public:
    std::vector<std::string>* tags = nullptr;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        // A collision may come without a game object, and then there is no tag to note.
        if (collision.gameObject && tags) tags->push_back(collision.gameObject->tag());
    }
};

class BossTemplatesTest : public testing_support::PlayHarness {
protected:
    // Index 0 is the first boss and 1 the second; at throws for a number outside the list.
    const engine::Template& bossTemplate(int index) {
        const auto& prefabs = play().BossPrefabs;
        EXPECT_EQ(prefabs.size(), 2u);
        const engine::Template* made = prefabs.at(static_cast<std::size_t>(index));
        EXPECT_NE(made, nullptr);
        return *made;
    }
    /// A boss put on the playfield as the game does: at its landing height, at the cannon's scale.
    quenvale::Boss& placeBoss(int index) {
        GameObject& made = bossTemplate(index).instantiate(&field().transform());
        made.transform().setLocalScale({canon()._canonScale, canon()._canonScale});
        auto* boss = made.getComponent<quenvale::Boss>();
        EXPECT_NE(boss, nullptr);
        return *boss;
    }
    // Drops a bomb from the shared template at the given position. It becomes a child of the field
    // and takes the cannon's scale, as placeBoss does for a boss.
    GameObject& dropBomb(Vec2 at) {
        const engine::Template* bomb = engine::Templates::find(content::bosses::kBombTemplatePath);
        EXPECT_NE(bomb, nullptr);
        GameObject& made = bomb->instantiate(&field().transform());
        made.transform().setPosition(at);
        made.transform().setLocalScale({canon()._canonScale, canon()._canonScale});
        return made;
    }
};

TEST_F(BossTemplatesTest, TheFirstBossDropsBombsFromAnEyedSkeletonAndTheSecondOnlyStands) {
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        GameObject& made = bossTemplate(index).instantiate();
        auto* boss = made.getComponent<quenvale::Boss>();
        ASSERT_NE(boss, nullptr);
        // The null result of the cast is used twice: to prove which class the template carries,
        // and further down to run the checks that concern the first boss alone.
        auto* first = dynamic_cast<quenvale::Boss1*>(boss);
        EXPECT_EQ(first != nullptr, index == 0);
        EXPECT_EQ(dynamic_cast<quenvale::Boss2*>(boss) != nullptr, index == 1);
        // Has to come before the lines below, which follow these references without checking them
        // again.
        ASSERT_TRUE(boss->Skeleton && boss->Body && boss->BossHit && boss->BallPosition);
        const auto& data = *boss->Skeleton->data();
        // Animations are looked up by name, so a misspelt name shows here and not in the middle of
        // a fight.
        for (const std::string* name : {&boss->IdleName, &boss->FireName, &boss->HitName, &boss->DieName})
            EXPECT_NE(data.findAnimation(*name), nullptr) << *name;
        EXPECT_GT(data.animationDuration(boss->DieName), 1.0f) << "the death is seen before the boss drops";
        EXPECT_LT(data.animationDuration(boss->FireName), 1.5f) << "a firing ends before the next one";
        // A negative index means there is no such slot, so the eye must exist on the first boss
        // and be missing on the second.
        EXPECT_EQ(data.findSlotIndex("m2_eye") >= 0, index == 0);

        const quenvale::BossHit& hit = *boss->BossHit;
        EXPECT_EQ(hit.gameObject().tag(), quenvale::ObjectTags::BOSS_HIT);
        EXPECT_EQ(hit.Boss.get(), boss);
        EXPECT_EQ(hit.BloodColor.a, 1.0f);
        ASSERT_TRUE(hit.CircleShape && boss->HitFlash);
        EXPECT_TRUE(hit.CircleShape->isTrigger());
        EXPECT_EQ(hit.gameObject().layer(), engine::Layers::nameToLayer(quenvale::PhysicsLayers::BALL))
            << "the laser's ray sees the ball layer only";
        // Gravity would pull the boss off the height it is meant to keep.
        EXPECT_EQ(boss->Body->gravityScale(), 0.0f);
        if (first) {
            ASSERT_TRUE(first->BombEmitter && first->EyeGlow && first->BoomBossPrefab);
            EXPECT_EQ(first->EyeGlow->color.a, 0.0f) << "the glow shows only on hits";
            GameObject& bomb = first->BoomBossPrefab->instantiate();
            EXPECT_EQ(bomb.tag(), quenvale::ObjectTags::BOMB);
            auto* bombBoss = bomb.getComponent<quenvale::BombBoss>();
            ASSERT_NE(bombBoss, nullptr);
            EXPECT_TRUE(bombBoss->SpriteView && bombBoss->BombEff);
            EXPECT_NE(bombBoss->BombEffect, nullptr);
            engine::destroy(bomb);
        }
        engine::destroy(made);
    }
}

/// The share of `points` (skeleton units around the body bone) that the picture covers.
float coveredShare(const engine::RegionAttachment& picture, const std::vector<Vec2>& points) {
    const engine::Sprite& sprite = *picture.sprite();
    const engine::Image& image = sprite.texture->image();
    int covered = 0;
    for (const Vec2 p : points) {
        const int x = sprite.rect.x + static_cast<int>(sprite.pivot.x * sprite.rect.w + p.x * sprite.pixelsPerUnit);
        // The pivot is measured from the bottom and y points up, while rows count down, hence the
        // two reversals. With a centred pivot, a sprite of 200 by 200 pixels and 100 pixels a
        // unit, the point (0.5, 0.5) lands on pixel (150, 50).
        const int y = sprite.rect.y + static_cast<int>((1.0f - sprite.pivot.y) * sprite.rect.h - p.y * sprite.pixelsPerUnit);
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.at(x, y).a > 0.9f) ++covered;
    }
    return static_cast<float>(covered) / static_cast<float>(points.size());
}

// Points 5 degrees apart, 72 in all, so one point is about 1.4 percent of a share.
std::vector<Vec2> ring(Vec2 centre, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < 72; ++i) {
        const float a = static_cast<float>(i) * 5.0f * 3.14159265f / 180.0f;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

TEST_F(BossTemplatesTest, TheHitCircleLiesOnTheDrawnBodyAndReachesItsEdge) {
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        GameObject& made = bossTemplate(index).instantiate();
        auto* boss = made.getComponent<quenvale::Boss>();
        ASSERT_NE(boss, nullptr);
        const engine::Skeleton& skeleton = boss->Skeleton->skeleton();
        // The body's picture: the largest one on the bone "body".
        const engine::RegionAttachment* body = nullptr;
        // Slots can be without an attachment and are passed over. Smaller pictures on the same
        // bone lose to the widest one.
        for (const auto& slot : skeleton.slots())
            if (slot.bone().name() == "body" && slot.attachment() &&
                (!body || slot.attachment()->size().x > body->size().x))
                body = slot.attachment();
        ASSERT_NE(body, nullptr);
        const engine::CircleCollider2D& circle = *boss->BossHit->CircleShape;
        // Treats the hit object's local position as measured from the same origin as the body
        // picture, so the two have to share that frame.
        const Vec2 centre = boss->BossHit->transform().localPosition() + circle.offset();
        // Of 72 points, 0.97 demands at least 70 on the drawing just inside the circle. The next
        // check allows at most 54 on a ring a quarter wider.
        EXPECT_GE(coveredShare(*body, ring(centre, circle.radius() * 0.95f)), 0.97f) << "the circle is drawn all round";
        EXPECT_LE(coveredShare(*body, ring(centre, circle.radius() * 1.25f)), 0.75f) << "no wide margin of body left out";
        engine::destroy(made);
    }
}

TEST_F(BossTemplatesTest, APushedFirstBossBouncesFromWallToWallAtItsHeightAndNeverLeavesTheScreen) {
    quenvale::Boss& boss = placeBoss(0);
    step();
    // Taken after a first step, so it is the height the boss keeps once the world has run, and
    // later frames are held to it.
    const float height = boss.transform().position().y;
    // A single push. Nothing renews it, so the boss must keep its speed through every bounce for
    // the check at the end of the loop to hold.
    boss.Body->addForce({130.0f, 0.0f});
    int turns = 0;
    float lastVx = 0.0f;
    const float halfWidth = field().HorzExtent;
    // 1200 frames, which is 20 seconds at 60 steps a second.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        step();
        const Vec2 at = boss.transform().position();
        ASSERT_NEAR(at.y, height, 1e-3f) << "frame " << frame;
        ASSERT_LT(std::fabs(at.x), halfWidth) << "frame " << frame;
        const float vx = boss.Body->velocity().x;
        // A turn is a change of sign. lastVx skips zero speeds, so a boss that goes from right
        // through a standstill to left is still counted once.
        if (frame > 0 && vx * lastVx < 0.0f) ++turns;
        if (vx != 0.0f) lastVx = vx;
        // The speed that the push gives in one physics step of 0.02 seconds: 130 * 0.02 = 2.6,
        // divided by the mass. Losing speed at a wall or being pushed twice would break this.
        ASSERT_NEAR(std::fabs(vx), 130.0f * 0.02f / content::bosses::kBossMass, 0.05f) << "frame " << frame;
    }
    EXPECT_GE(turns, 6) << "it crosses the field every few seconds";
}

TEST_F(BossTemplatesTest, ABombLandsOnTheGroundAndOneOnTheCannonEndsTheRun) {
    pressToStart();
    ASSERT_EQ(play().GameStatus, quenvale::Game_Status::PLAYING);
    std::vector<std::string> touched;
    // The log is attached before the first step, so no contact of this bomb is missed.
    dropBomb({-2.0f, 1.0f}).addComponent<ContactLog>().tags = &touched;
    const Vec2 cannonAt = canon().transform().position();
    // Straight above the cannon, so that falling alone brings it down on it.
    dropBomb(cannonAt + Vec2{0.0f, 3.0f});
    stepSeconds(2.5);
    EXPECT_EQ(play().GameStatus, quenvale::Game_Status::GAMEOVER);
    EXPECT_NE(std::find(touched.begin(), touched.end(), quenvale::ObjectTags::GROUND), touched.end());
}

// ---- Pictures for a person to look at ------------------------------------------------------

struct ShotCase {
    testing_support::ShotSize size;
    int boss;
};

/// Each boss on the playfield idling, firing with bombs falling, hit, dying and fallen, written to
/// $QUENVALE_BOSS_SHOTS (a folder); skipped when it is not set.
class BossShots : public BossTemplatesTest, public ::testing::WithParamInterface<ShotCase> {
protected:
    // The output size has to be known when the harness sets up the game. GoogleTest sets the
    // parameter before it builds the fixture, so it can be read here.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(GameHarness::startupConfig(), GetParam().size);
    }
};

TEST_P(BossShots, IdleFiringHitAndDying) {
    const char* folder = std::getenv("QUENVALE_BOSS_SHOTS");
    // Skipping also leaves the test at this point, so folder is not null below.
    if (!folder) GTEST_SKIP() << "set QUENVALE_BOSS_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    const int index = GetParam().boss;
    const std::string name = std::string(index == 0 ? "gloomwing" : "cragmaw") + "-";
    // Set before the run is started, since the level decides which boss appears: 4 for the first
    // and 9 for the second.
    quenvale::Preference::Instance().DataGame.CurrentLevel = index == 0 ? 4 : 9;
    // The cannon waits to one side, out from under the bombs.
    pressToStart();
    move(screenPointAt({2.0f, 0.0f}));
    stepSeconds(0.5);
    release(screenPointAt({2.0f, 0.0f}));
    stepSeconds(1.0);  // the boss drops in
    quenvale::Boss* boss = field().Boss.get();
    ASSERT_NE(boss, nullptr);
    stepSeconds(0.5);
    writeShot(GetParam().size, folder, name + "idle");

    // The firing is started by hand, once and without looping, so that the picture does not depend
    // on the boss's own timing.
    boss->Skeleton->state().setAnimation(0, boss->FireName, false);
    if (auto* first = dynamic_cast<quenvale::Boss1*>(boss)) {
        stepSeconds(0.4);
        dropBomb(first->BombEmitter->position());
        // The second bomb starts lower and to the left, so the picture shows two stages of the
        // fall at once.
        dropBomb(first->BombEmitter->position() + Vec2{-1.2f, -1.6f});
    }
    stepSeconds(0.2);
    writeShot(GetParam().size, folder, name + "firing");

    stepSeconds(0.6);
    boss->Bleed(1.0f);  // a bullet's worth: the flash, the blood and, on Gloomwing, the blazing eye
    step();
    writeShot(GetParam().size, folder, name + "hit");

    // One more than what is left after the hit above, so this blow is certain to exceed it. boss
    // is not used after this call.
    boss->Bleed(boss->Hearth + 1.0f);
    stepSeconds(0.8);
    writeShot(GetParam().size, folder, name + "dying");
    // Added to the 0.8 seconds before, this makes 2.5 seconds since the fatal blow.
    stepSeconds(1.7);
    writeShot(GetParam().size, folder, name + "dead");
}

INSTANTIATE_TEST_SUITE_P(Sizes, BossShots,
                         ::testing::Values(ShotCase{{720, 1280}, 0}, ShotCase{{1920, 1080}, 0}, ShotCase{{720, 1280}, 1},
                                           ShotCase{{1920, 1080}, 1}),
                         [](const auto& shot) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ, so boss and size both go in, as in
                             // Gloomwing_720x1280.
                             return std::string(shot.param.boss == 0 ? "Gloomwing" : "Cragmaw") + "_" +
                                    std::to_string(shot.param.size.width) + "x" + std::to_string(shot.param.size.height);
                         });

}  // namespace
