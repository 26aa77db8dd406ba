/*
 * Builds the playing scene in code: collision rules, walls and ground, cannon parent, shield,
 * effects, ball spawners, HUD and menu. PlayController ties them together. The parts are created
 * first, then stored in its fields, and at the end the parts that need it are pointed back at it.
 * Prefabs are looked up by path among the registered templates, so those must be registered before
 * buildPlayScene() runs.
 */
#include <string>

#include "content/art/PlayArt.h"
#include "content/art/ShieldArt.h"
#include "content/bosses/BossTemplates.h"
#include "content/cannons/CannonTemplates.h"
#include "content/effects/PlayEffectTemplates.h"
#include "content/field/PlayfieldTemplates.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/scenes/BackgroundTemplates.h"
#include "content/scenes/PlaySceneLayout.h"
#include "content/scenes/StageScenesParts.h"
#include "content/ui/MainMenu.h"
#include "content/ui/PlayHud.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/effects/EffectController.h"
#include "game/field/BallsManager.h"
#include "game/field/FrameGame.h"
#include "game/play/EndlessSpawnBall.h"
#include "game/play/PlayController.h"
#include "game/save/DataGame.h"
#include "game/ui/PlayUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/ModeGame.h"

namespace content::scenes {
namespace {

using engine::GameObject;
using engine::Layers;
using engine::Vec2;

// Switches off contact between pairs of layers. Pairs not named here are left alone, among them
// ball with frame, ball with bullet, ball with cannon and coin with cannon, which the game needs
// for bounces, hits and pickups. A new layer collides with the rest until its pairs are added.
void ignoreLayerPairs() {
    const auto ignore = [](const char* a, const char* b) {
        engine::Physics2D::ignoreLayerCollision(Layers::nameToLayer(a), Layers::nameToLayer(b));
    };
    using quenvale::PhysicsLayers;
    // Keeps balls from pushing coins about or bouncing off them.
    ignore(PhysicsLayers::COIN, PhysicsLayers::BALL);
    ignore(PhysicsLayers::BULLET, PhysicsLayers::BULLET);
    // Shots fly on through the walls and do not stop at the edge of the field.
    ignore(PhysicsLayers::BULLET, PhysicsLayers::FRAME);
    ignore(PhysicsLayers::BULLET, PhysicsLayers::COIN);
    // Lets a shot leave the cannon without striking it.
    ignore(PhysicsLayers::BULLET, PhysicsLayers::CANON);
    // Walls and ground do not hold the cannon by contact, so its position has to be kept in range
    // by other means.
    ignore(PhysicsLayers::CANON, PhysicsLayers::FRAME);
    // A boss's body meets only the walls; its hit area lies on the ball layer as a trigger.
    for (const char* other : {PhysicsLayers::BALL, PhysicsLayers::BULLET, PhysicsLayers::COIN, PhysicsLayers::CANON,
                              PhysicsLayers::BOSS, PhysicsLayers::BOMB})
        ignore(PhysicsLayers::BOSS, other);
    // Bombs fall through balls, coins and shots onto the ground or the cannon.
    for (const char* other : {PhysicsLayers::BALL, PhysicsLayers::BULLET, PhysicsLayers::COIN, PhysicsLayers::BOMB})
        ignore(PhysicsLayers::BOMB, other);
}

// Makes one solid edge of the field as a child of the given object. The position is the centre of
// the box, so callers shift it by half the box's size to bring a face to the line they want.
engine::BoxCollider2D& frameBox(GameObject& field, const char* name, Vec2 at, Vec2 size, const char* tag,
                                engine::PhysicsMaterial2D surface) {
    GameObject& o = GameObject::create(name, &field.transform());
    o.setTag(tag);
    o.setLayer(Layers::nameToLayer(quenvale::PhysicsLayers::FRAME));
    o.transform().setPosition(at);
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setMaterial(surface);
    return box;
}

// Encloses the field on three sides, with no box across the top.
quenvale::FrameGame& buildFrameGame() {
    GameObject& o = GameObject::create("FrameGame");
    auto& field = o.addComponent<quenvale::FrameGame>();
    const float groundHeight = 1.0f;
    // Balls rebound off the walls without losing speed; the ground lets coins come to rest
    // (a landing ball's speed is set by its kick, whatever the surface).
    using quenvale::ObjectTags;
    const engine::PhysicsMaterial2D wall{.friction = 0.0f, .bounciness = 1.0f};
    // The centre lies half the ground's height below kGroundTop, so the upper face is exactly at
    // kGroundTop, the height at which the cannon's parent is placed too.
    field.Ground = &frameBox(o, "Ground", {0.0f, kGroundTop - groundHeight / 2.0f}, {art::kPlayViewWidth, groundHeight}, ObjectTags::GROUND,
                            field::kGroundMaterial);
    // Each wall is 1 wide and centred 0.5 outside the view, so its inner face is on the view's
    // edge: for a view 6 wide the left wall reaches from -4 to -3. A height of 10 around 0 covers
    // -5 to 5.
    field.LeftFrame = &frameBox(o, "LeftFrame", {-art::kPlayViewWidth / 2.0f - 0.5f, 0.0f}, {1.0f, 10.0f}, ObjectTags::WALL, wall);
    field.RightFrame = &frameBox(o, "RightFrame", {art::kPlayViewWidth / 2.0f + 0.5f, 0.0f}, {1.0f, 10.0f}, ObjectTags::WALL, wall);
    return field;
}

// A template that is not registered leaves a null in its field, and nothing here reports it.
void wireEffects(quenvale::EffectController& controller) {
    controller.PrefabExplo = engine::Templates::find(effects::kExploPrefab);
    controller.PrefabDust = engine::Templates::find(effects::kDustPrefab);
    controller.Blood = engine::Templates::find(effects::kBloodPrefab);
    controller.RocketEffect = engine::Templates::find(effects::kRocketEffectPrefab);
    controller.TextBlood = engine::Templates::find(effects::kTextBloodPrefab);
    controller.PowerUp = engine::Templates::find(effects::kPowerUpPrefab);
}

// The lists are indexed by id, so the order of filling matters. A template that is not found still
// takes its place as null, which keeps the later ids from shifting.
void fillPrefabs(quenvale::PlayController& play) {
    for (int id = 0; id < quenvale::DataGame::CANNON_COUNT; ++id)
        play.CanonPrefabs.push_back(engine::Templates::find(cannons::cannonTemplatePath(id)));
    for (int id = 0; id < art::kBackgroundCount; ++id)
        play.BackgroundPrefabs.push_back(engine::Templates::find(backgroundTemplatePath(id)));
    // The position in this list is the boss's index: Gloomwing is 0 and Cragmaw 1. Add new bosses
    // at the end to keep those.
    for (const std::string& path : {bosses::kGloomwingTemplatePath, bosses::kCragmawTemplatePath})
        play.BossPrefabs.push_back(engine::Templates::find(path));
    for (int i = 0; i < art::kBulletSpriteCount; ++i) play.BulletSprites.push_back(kit::paint::sprite(art::bulletSpritePath(i)));
}

// Created inactive, so it stays out of sight until it is switched on.
GameObject& buildShield() {
    GameObject& o = GameObject::create("Shield");
    auto& view = o.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(art::kShieldSpritePath);
    view.sortingOrder = kShieldSortingOrder;
    o.setActive(false);
    return o;
}

// Only loads the shot sound into a source of its own; playing it is left to whoever holds the
// source.
engine::AudioSource& buildGun() {
    auto& source = GameObject::create("Gun").addComponent<engine::AudioSource>();
    source.setClip(engine::Resources<engine::AudioClip>::load(quenvale::DATA_RESOURCES::AUDIO::GUN_FIRE));
    return source;
}

// Instantiates the template and returns the first T found in the new object or its children. Gives
// null if the template is not registered, or if it holds no T, in which case the instance still
// stays in the scene.
template <class T>
T* panelOf(const std::string& path) {
    const engine::Template* made = engine::Templates::find(path);
    return made ? made->instantiate().getComponentInChildren<T>(true) : nullptr;
}

}  // namespace

void buildPlayScene() {
    makeCamera(kit::paint::hex("#3a6fd8"));
    // Set before the first collider exists, so no contact can arise under other rules.
    ignoreLayerPairs();
    GameObject& backgrounds = GameObject::create("BackgroundParent");
    quenvale::FrameGame& field = buildFrameGame();
    GameObject& canonParent = GameObject::create("CanonParent");
    // A cannon placed at the parent's origin stands at ground level.
    canonParent.transform().setPosition({0.0f, kGroundTop});
    GameObject& shield = buildShield();
    auto& effects = GameObject::create("EffectController").addComponent<quenvale::EffectController>();
    wireEffects(effects);
    auto& spawner = GameObject::create("BallsManager").addComponent<quenvale::BallsManager>();
    auto& survival = GameObject::create("EndlessSpawnBall").addComponent<quenvale::EndlessSpawnBall>();
    engine::AudioSource& gun = buildGun();

    auto& play = GameObject::create("PlayController").addComponent<quenvale::PlayController>();
    play.FrameGame = &field;
    play.BallsManager = &spawner;
    play.EndlessSpawnBall = &survival;
    play.CanonParent = &canonParent.transform();
    play.BackgroundParent = &backgrounds.transform();
    play.Shield = &shield;
    play.EffectController = &effects;
    play.Gun = &gun;
    // The HUD and the menu are instantiated here and can be null, unlike the objects above, which
    // are always created.
    play.PlayUI = panelOf<quenvale::PlayUI>(ui::kPlayHudTemplate);
    play.MenuUI = panelOf<quenvale::MenuUI>(ui::kMainMenuTemplate);
    fillPrefabs(play);
    // The links back to the controller come last, once its own fields are filled.
    field.PlayController = &play;
    spawner.PlayController = &play;
    survival.PlayController = &play;
    // The mode panel sits inside the menu, so both are checked: without a menu template, or a mode
    // panel in it, there is nothing to link.
    if (quenvale::MenuUI* menu = play.MenuUI.get())
        if (quenvale::ModeGame* mode = menu->ModeGame.get()) mode->PlayController = &play;
    effects.PlayController = &play;
}

}  // namespace content::scenes
