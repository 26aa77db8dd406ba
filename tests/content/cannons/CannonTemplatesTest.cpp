/*
 * Checks the cannon and bullet templates as the play scene receives them, and the size of the
 * shield sprite that has to fit around a cannon. The template tests look a template up by path,
 * instantiate it and read the tag, layer, collider and other parts wired to its component. Sizes
 * are in world units, and a cannon's origin is the ground under it, so heights can be compared
 * with y = 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/art/ShieldArt.h"
#include "content/cannons/CannonTemplates.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/save/Preference.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/GameHarness.h"

namespace {

using content::cannons::cannonTemplatePath;
using content::cannons::kBulletTemplatePath;

// The tests register no templates themselves, so the lookups depend on them being registered by
// the time the fixture is set up.
class CannonTemplatesTest : public testing_support::GameHarness {
protected:
    // A failed assert leaves only this helper, and the calling test carries on with its own
    // checks.
    static void expectKinematicTrigger(const engine::GameObject& o) {
        const auto* body = o.getComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        const auto* box = o.getComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
    }
};

TEST_F(CannonTemplatesTest, EveryCannonIsWiredForThePlayScene) {
    // Looked up once and compared by address below, so all ten cannons must point at this one
    // template.
    const engine::Template* bullet = engine::Templates::find(kBulletTemplatePath);
    ASSERT_NE(bullet, nullptr);
    for (int id = 0; id < 10; ++id) {
        SCOPED_TRACE("cannon " + std::to_string(id));
        const engine::Template* made = engine::Templates::find(cannonTemplatePath(id));
        ASSERT_NE(made, nullptr);
        // The instance is never moved, so the world positions read below are also offsets from the
        // cannon's origin.
        engine::GameObject& o = made->instantiate();
        EXPECT_EQ(o.tag(), quenvale::ObjectTags::CANON);
        EXPECT_EQ(o.layer(), engine::Layers::nameToLayer(quenvale::PhysicsLayers::CANON));
        expectKinematicTrigger(o);
        const auto* canon = o.getComponent<quenvale::Canon>();
        ASSERT_NE(canon, nullptr);
        EXPECT_EQ(canon->CanonId, id);
        EXPECT_EQ(canon->Bullet, bullet);
        EXPECT_GT(canon->BulletVelocity.y, 0.0f);
        EXPECT_EQ(canon->MaxSpeed, 40.0f);
        ASSERT_TRUE(canon->Skeleton);
        EXPECT_EQ(canon->Skeleton->sortingOrder, 20);
        // Both names stored on the component must exist in the skeleton it carries, or it would
        // ask for an animation that is not there.
        for (const std::string& name : {canon->AnimName, canon->IdleName})
            EXPECT_NE(canon->Skeleton->state().findAnimation(name), nullptr) << name;
        // Standing on its origin: the box's bottom is the origin's height, its middle above it.
        const engine::Bounds2D box = canon->BoxShape->bounds();
        EXPECT_NEAR(box.min().y, 0.0f, 1e-5f);
        EXPECT_NEAR(box.center.x, 0.0f, 1e-5f);
        EXPECT_NEAR(box.size().x, 1.0f, 0.1f);
        const engine::Bone* muzzle = canon->Skeleton->skeleton().findBone("muzzle");
        ASSERT_NE(muzzle, nullptr);
        ASSERT_TRUE(canon->BulletEmiter);
        // As a child of the cannon, the emitter moves along with it.
        EXPECT_EQ(canon->BulletEmiter->parent(), &o.transform());
        // The emitter is a separate transform from the muzzle bone. Comparing their heights
        // catches a change to the skeleton that leaves the emitter behind, which would make shots
        // start away from the barrel's end.
        EXPECT_NEAR(canon->BulletEmiter->position().y, canon->Skeleton->boneWorldPosition(*muzzle).y, 1e-4f);
        // Each cannon is destroyed before the next id is tried, so they do not pile up on the
        // origin.
        engine::destroy(o);
    }
}

TEST_F(CannonTemplatesTest, TheBulletIsAPooledTriggerBolt) {
    engine::GameObject& o = engine::Templates::find(kBulletTemplatePath)->instantiate();
    EXPECT_EQ(o.tag(), quenvale::ObjectTags::BULLET);
    EXPECT_EQ(o.layer(), engine::Layers::nameToLayer(quenvale::PhysicsLayers::BULLET));
    expectKinematicTrigger(o);
    const auto* bullet = o.getComponent<quenvale::Bullet>();
    ASSERT_NE(bullet, nullptr);
    ASSERT_TRUE(bullet->BoxShape);
    EXPECT_NEAR(bullet->BoxShape->size().x, 0.12f, 1e-5f);
    EXPECT_NEAR(bullet->BoxShape->size().y, 0.36f, 1e-5f);
    ASSERT_TRUE(bullet->SpriteView);
    EXPECT_NE(bullet->SpriteView->sprite, nullptr);
    // Lower than the cannon's order of 20, so a bolt is drawn behind the cannon.
    EXPECT_EQ(bullet->SpriteView->sortingOrder, 8);
    // Slightly more than the 0.12 of the collider, so the two widths are checked separately.
    EXPECT_NEAR(bullet->Width(), 0.15f, 1e-5f);
}

TEST_F(CannonTemplatesTest, TheShieldBubbleWrapsACannonStandingOnItsPivot) {
    const auto shield = content::kit::paint::sprite(content::art::kShieldSpritePath);
    ASSERT_NE(shield, nullptr);
    const engine::Vec2 size = shield->worldSize();
    EXPECT_NEAR(size.x, 1.4f, 0.05f);
    // The pivot is a fraction of the height: on a picture 1.4 units high, a pivot of 0.2 would
    // leave 0.28 below it and 1.12 above.
    const float below = shield->pivot.y * size.y;  // from the pivot down to the picture's edge
    EXPECT_GT(below, 0.0f);
    EXPECT_GT(size.y - below, 1.0f) << "reaches above a cannon's muzzle";
}

}  // namespace
