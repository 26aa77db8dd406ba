/*
 * Builds the two bosses and the bomb as object trees and registers the builders under their
 * template paths. Both bosses go through buildBossBase, which hangs skeleton, floating body, game
 * component, hit area, flash and mouth on the root and links them by raw pointers; buildGloomwing
 * then adds the bomb port and the eye glow. The builders fetch pictures by path, so
 * registerBossSprites runs first, and the bomb's template is added before the Gloomwing that
 * points at it.
 */
#include "content/bosses/BossTemplates.h"

#include <string>

#include "content/bosses/BossLayout.h"
#include "content/bosses/BossSkeletons.h"
#include "content/bosses/BossSprites.h"
#include "content/effects/PlayEffectTemplates.h"
#include "content/effects/QuickFlashParts.h"
#include "content/kit/paint/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/boss/BombBoss.h"
#include "game/boss/Boss1.h"
#include "game/boss/Boss2.h"
#include "game/boss/BossHit.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/effects/QuickFlash.h"

namespace content::bosses {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace L = layout;
using quenvale::PhysicsLayers;

constexpr float kHitFlashSeconds = 0.12f;
constexpr float kHitFlashAlpha = 0.6f;
constexpr float kWallBoxHeight = 1.0f;      // only the sides ever meet anything

int layer(const char* name) { return engine::Layers::nameToLayer(name); }

// Makes an empty child at a position relative to the root. Callers keep the transform's address or
// hang a component on its object, so the child has to live as long as whoever holds it.
engine::Transform& point(GameObject& root, const char* name, Vec2 at) {
    GameObject& o = GameObject::create(name, &root.transform());
    o.transform().setLocalPosition(at);
    return o.transform();
}

/// Floats where it is put: no gravity, no spin, elastic and frictionless against the walls, so
/// a push keeps it going from wall to wall at one speed.
engine::Rigidbody2D& addFloatingBody(GameObject& root, float span) {
    auto& body = root.addComponent<engine::Rigidbody2D>();
    body.setMass(kBossMass);
    body.setGravityScale(0.0f);
    body.setFreezeRotation(true);
    auto& box = root.addComponent<engine::BoxCollider2D>();
    box.setSize({span, kWallBoxHeight});
    box.setMaterial({.friction = 0.0f, .bounciness = 1.0f});
    return body;
}

/// A white copy of the body over it, lit by every hit.
void addHitFlash(GameObject& root, quenvale::Boss& boss, const char* kind) {
    const std::string art = bossSpritePath(kind, "Flash");
    auto& flash = effects::addQuickFlash(root.transform(), "HitFlash", art.c_str(), kBossGlowSortingOrder, kHitFlashSeconds);
    flash.PeakAlpha = kHitFlashAlpha;
    boss.HitFlash = &flash;
}

// The area for hits is a child of its own because it differs from the root in tag, layer and
// shape: a trigger circle here, a solid box for the walls there. It points back at the boss, so
// the boss component must exist first.
quenvale::BossHit& addHitArea(GameObject& root, quenvale::Boss& boss, float radius, engine::Color blood) {
    GameObject& area = GameObject::create("BossHit", &root.transform());
    area.setTag(quenvale::ObjectTags::BOSS_HIT);
    area.setLayer(layer(PhysicsLayers::BALL));
    auto& circle = area.addComponent<engine::CircleCollider2D>();
    circle.setRadius(radius);
    circle.setTrigger(true);
    auto& hit = area.addComponent<quenvale::BossHit>();
    hit.Boss = &boss;
    hit.BloodColor = blood;
    hit.CircleShape = &circle;
    return hit;
}

// BossKind must derive from quenvale::Boss, since the hit area and the flash take it as one. The
// component is returned so that a builder can fill in what its own kind needs on top; Cragmaw
// needs nothing more and drops it.
template <class BossKind>
BossKind& buildBossBase(GameObject& root, const char* kind, std::shared_ptr<const engine::SkeletonData> skeleton,
                        float landingY, float span, float hitRadius, engine::Color blood, Vec2 mouth) {
    root.setLayer(layer(PhysicsLayers::BOSS));
    root.transform().setLocalPosition({0.0f, landingY});
    auto& body = root.addComponent<engine::SkeletonAnimation>(std::move(skeleton));
    body.sortingOrder = kBossSortingOrder;
    body.state().setAnimation(0, kIdleAnimation, true);
    auto& rigid = addFloatingBody(root, span);
    auto& boss = root.addComponent<BossKind>();
    boss.IdleName = kIdleAnimation;
    boss.FireName = kAttackAnimation;
    boss.HitName = kHitAnimation;
    boss.DieName = kDieAnimation;
    boss.Body = &rigid;
    boss.Skeleton = &body;
    boss.BossHit = &addHitArea(root, boss, hitRadius, blood);
    addHitFlash(root, boss, kind);
    boss.BallPosition = &point(root, "BallPosition", mouth);
    return boss;
}

void buildGloomwing(GameObject& root, const engine::Template& bomb) {
    auto& boss = buildBossBase<quenvale::Boss1>(root, kGloomwing, gloomwingSkeleton(), L::kGloomwingLandingY, L::kWingSpan,
                                                L::kWingBodyRadius, kit::paint::hex("#8df03c"), L::kWingMouth);
    boss.BoomBossPrefab = &bomb;
    // The emitter sits 0.12 units below the hatch, about 15 pixels at 128 pixels to the unit.
    boss.BombEmitter = &point(root, "BombEmitter", L::kWingHatch + Vec2{0.0f, -0.12f});
    GameObject& glow = GameObject::create("EyeGlow", &root.transform());
    glow.transform().setLocalPosition(L::kWingEye);
    auto& view = glow.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(bossSpritePath(kGloomwing, "EyeGlow"));
    view.sortingOrder = kBossGlowSortingOrder;
    // Fully transparent at the start, so the glow stays unseen until the alpha is raised through
    // boss.EyeGlow.
    view.color = engine::Color::white().withAlpha(0.0f);
    boss.EyeGlow = &view;
}

void buildCragmaw(GameObject& root) {
    buildBossBase<quenvale::Boss2>(root, kCragmaw, cragmawSkeleton(), L::kCragmawLandingY, L::kCragSpan, L::kCragHitRadius,
                                   kit::paint::hex("#3ac8ff"), L::kCragMouth);
}

void buildBomb(GameObject& root) {
    root.setTag(quenvale::ObjectTags::BOMB);
    root.setLayer(layer(PhysicsLayers::BOMB));
    auto& view = root.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(bossSpritePath(kBomb, "Body"));
    view.sortingOrder = kBombSortingOrder;
    auto& body = root.addComponent<engine::Rigidbody2D>();
    body.setGravityScale(kBombGravityScale);
    body.setFreezeRotation(true);
    auto& circle = root.addComponent<engine::CircleCollider2D>();
    circle.setRadius(L::kBombRadius * 0.92f);  // the iron ball, not its halo
    circle.setMaterial({.friction = 0.6f, .bounciness = 0.0f});
    auto& bomb = root.addComponent<quenvale::BombBoss>();
    bomb.SpriteView = &view;
    // Looked up by path while the bomb is being built, so the effect's template has to be
    // registered by then.
    bomb.BombEffect = engine::Templates::find(effects::kBombEffectPrefab);
    bomb.BombEff = &point(root, "BombEff", {0.0f, -L::kBombRadius * 0.5f});
    auto& spark = point(root, "Spark", L::kBombFuse).gameObject().addComponent<engine::SkeletonAnimation>(bombSparkSkeleton());
    // One above the bomb's own order, 16 against 15, so the spark burns in front of the iron.
    spark.sortingOrder = kBombSortingOrder + 1;
    spark.state().setAnimation(0, kFizzAnimation, true);
}

}  // namespace

void registerBossTemplates() {
    registerBossSprites();
    const engine::Template& bomb = engine::Templates::add(kBombTemplatePath, buildBomb);
    // The capture refers to the Template itself and not to the local name, so it stays good after
    // this function returns. Gloomwings keep the same address in BoomBossPrefab, which relies on
    // the bomb's template staying where it is.
    engine::Templates::add(kGloomwingTemplatePath, [&bomb](GameObject& root) { buildGloomwing(root, bomb); });
    engine::Templates::add(kCragmawTemplatePath, buildCragmaw);
}

}  // namespace content::bosses
