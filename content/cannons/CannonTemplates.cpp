#include "content/cannons/CannonTemplates.h"

#include "content/art/EffectArt.h"
#include "content/art/PlayArt.h"
#include "content/cannons/CannonDesigns.h"
#include "content/cannons/CannonSkeletons.h"
#include "content/cannons/CannonSprites.h"
#include "content/cannons/CannonWeapons.h"
#include "content/effects/QuickFlashParts.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/effects/QuickFlash.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Canon.h"

namespace content::cannons {
namespace {

using engine::GameObject;
using engine::Vec2;

// The bolt's body, not its glow.
constexpr Vec2 kBulletBox{0.12f, 0.36f};
// Wheels, chassis and the foot of the turret: what a falling ball would really crush.
constexpr Vec2 kChassisBox{1.0f, 0.62f};
constexpr float kMaxShotsPerSecond = 40.0f;
// Each row blinks on its own up to about 14 rows a second; faster, the flash restarts while it
// fades and the muzzle glows steadily.
constexpr float kMuzzleFlashSeconds = 0.07f;
constexpr float kMuzzleFlashLift = 0.1f;  // just past the barrel's mouth

// Kinematic so that triggers with the dynamic balls are reported, moved by code only.
void addKinematicBody(GameObject& root) {
    auto& body = root.addComponent<engine::Rigidbody2D>();
    body.setBodyType(engine::RigidbodyType2D::Kinematic);
    body.setGravityScale(0.0f);
}

engine::BoxCollider2D& addTriggerBox(GameObject& root, Vec2 size, Vec2 offset) {
    auto& box = root.addComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setOffset(offset);
    box.setTrigger(true);
    return box;
}

void buildBullet(GameObject& root) {
    root.setLayer(engine::Layers::nameToLayer(quenvale::PhysicsLayers::BULLET));
    root.setTag(quenvale::ObjectTags::BULLET);
    auto& view = root.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(art::bulletSpritePath(0));
    view.sortingOrder = kBulletSortingOrder;
    addKinematicBody(root);
    auto& box = addTriggerBox(root, kBulletBox, {});
    auto& bullet = root.addComponent<quenvale::Bullet>();
    bullet.BoxShape = &box;
    bullet.SpriteView = &view;
}

engine::Transform& addMuzzlePoint(GameObject& root, const engine::SkeletonAnimation& body) {
    GameObject& emitter = GameObject::create("BulletEmiter", &root.transform());
    if (const engine::Bone* muzzle = body.skeleton().findBone(kMuzzleBone))
        emitter.transform().setLocalPosition({muzzle->worldX(), muzzle->worldY()});
    return emitter.transform();
}

/// A star that blinks at the muzzle with every row: the shot is seen leaving the barrel.
quenvale::QuickFlash& addMuzzleFlash(engine::Transform& muzzle) {
    auto& flash = effects::addQuickFlash(muzzle, "MuzzleFlash", art::kMuzzleFlashArt, kMuzzleFlashSortingOrder,
                                         kMuzzleFlashSeconds);
    flash.transform().setLocalPosition({0.0f, kMuzzleFlashLift});
    flash.StartScale = 0.6f;
    return flash;
}

void buildCannon(GameObject& root, int id, const engine::Template& bullet) {
    root.setLayer(engine::Layers::nameToLayer(quenvale::PhysicsLayers::CANON));
    root.setTag(quenvale::ObjectTags::CANON);
    auto& body = root.addComponent<engine::SkeletonAnimation>(cannonSkeleton(id));
    body.sortingOrder = kCannonSortingOrder;
    addKinematicBody(root);
    auto& box = addTriggerBox(root, kChassisBox, {0.0f, kChassisBox.y * 0.5f});
    engine::Transform& muzzle = addMuzzlePoint(root, body);

    auto& canon = root.addComponent<quenvale::Canon>();
    canon.CanonId = id;
    canon.AnimName = kFireAnimation;
    canon.IdleName = kIdleAnimation;
    canon.BulletVelocity = {0.0f, kBulletSpeed};
    canon.MaxSpeed = kMaxShotsPerSecond;
    canon.BoxShape = &box;
    canon.Bullet = &bullet;
    canon.BulletEmiter = &muzzle;
    canon.Skeleton = &body;
    canon.MuzzleFlash = &addMuzzleFlash(muzzle);
    addCannonWeapon(root, id, canon, body);
}

}  // namespace

void registerCannonTemplates() {
    const engine::Template& bullet = engine::Templates::add(kBulletTemplatePath, buildBullet);
    registerWeaponTemplates();
    // Every cannon's pictures are known up front, so the loader can paint them ahead of play.
    for (int id = 0; id < kCannonCount; ++id) registerCannonSprites(id);
    for (int id = 0; id < kCannonCount; ++id)
        engine::Templates::add(cannonTemplatePath(id),
                               [id, &bullet](GameObject& root) { buildCannon(root, id, bullet); });
}

}  // namespace content::cannons
