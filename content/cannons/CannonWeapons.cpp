/*
 * Builds what some cannons carry besides their barrels: rocket pods or a pair of laser beams.
 * registerWeaponTemplates() runs first and adds the puffs and the rocket; addCannonWeapon() then
 * runs while a cannon is being built and hangs the right plugin under its root. The plugin and the
 * cannon are linked both ways, and the pieces below receive plain pointers to one another, so they
 * count on living together in one object tree.
 */
#include "content/cannons/CannonWeapons.h"

#include <string>

#include "content/art/EffectArt.h"
#include "content/cannons/CannonDesigns.h"
#include "content/cannons/CannonSkeletons.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/weapons/Canon.h"
#include "game/weapons/LaserHit.h"
#include "game/weapons/LazeBullet.h"
#include "game/weapons/LazeLine.h"
#include "game/weapons/RocketBullet.h"
#include "game/weapons/RocketPlugin.h"

namespace content::cannons {

// Defined beside the rocket's drawing and declared by hand in both places, so a change to its
// signature must be made in each.
void registerRocketSprite();

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The rocket's body without its flame: what would really strike a ball.
constexpr Vec2 kRocketBox{0.1f, 0.3f};
// The sprite's pivot is the middle of a canvas that includes the flame, so the box is raised to
// cover the body: it spans y from -0.09 to 0.21.
constexpr Vec2 kRocketBoxOffset{0.0f, 0.06f};
// Hot exhaust near the rocket, cooling to soot grey as the puff grows old.
const Color kSmokeHot = kit::paint::hex("#ffd27a");
const Color kSmokeCool = kit::paint::hex("#a3a8b8");

constexpr float kBeamWidth = 0.06f;
constexpr float kBeamGlowWidth = 0.2f;
constexpr float kBeamGlowAlpha = 0.6f;
constexpr float kBeamContactWidth = 0.06f;
// Wider than the swell of a hurt ball, whose edge would otherwise slip out of the marker and back.
constexpr float kLaserHitRadius = 0.2f;
constexpr float kLaserHitScale = 0.75f;
constexpr float kLaserHandAlpha = 0.7f;

int layerOf(const char* name) { return engine::Layers::nameToLayer(name); }

// Kinematic so that triggers with the dynamic balls are reported, moved by code only.
void addKinematicBody(GameObject& root) {
    auto& body = root.addComponent<engine::Rigidbody2D>();
    body.setBodyType(engine::RigidbodyType2D::Kinematic);
    body.setGravityScale(0.0f);
}

// Smoke and spark differ only in their art. A puff has no body or collider, so it takes no part in
// physics.
void buildPuff(GameObject& root, const char* art) {
    auto& view = root.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(art);
    view.sortingOrder = kRocketSmokeSortingOrder;
}

// The rocket stores the addresses of both puff templates, so they must outlive every rocket made
// from this one.
void buildRocket(GameObject& root, const engine::Template& smoke, const engine::Template& spark) {
    root.setLayer(layerOf(quenvale::PhysicsLayers::BULLET));
    root.setTag(quenvale::ObjectTags::BULLET);
    auto& view = root.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(kRocketArt);
    view.sortingOrder = kRocketSortingOrder;
    addKinematicBody(root);
    auto& box = root.addComponent<engine::BoxCollider2D>();
    box.setSize(kRocketBox);
    box.setOffset(kRocketBoxOffset);
    box.setTrigger(true);
    auto& rocket = root.addComponent<quenvale::RocketBullet>();
    rocket.Color1 = kSmokeHot;
    rocket.Color2 = kSmokeCool;
    rocket.Dust1 = &smoke;
    rocket.Dust2 = &spark;
    rocket.BoxShape = &box;
}

// Copies the bone's position at build time into a child of the given parent. The parent must sit
// unmoved at the cannon's origin for the two spaces to agree. The point is no child of the bone,
// so animation alone doesn't move it, and if the bone is missing it stays at the parent's origin.
engine::Transform& addPoint(GameObject& parent, const char* name, const engine::SkeletonAnimation& body,
                            const char* bone) {
    GameObject& point = GameObject::create(name, &parent.transform());
    if (const engine::Bone* at = body.skeleton().findBone(bone))
        point.transform().setLocalPosition({at->worldX(), at->worldY()});
    return point.transform();
}

void addRockets(GameObject& root, quenvale::Canon& canon, const engine::SkeletonAnimation& body) {
    GameObject& pods = GameObject::create("RocketPlugin", &root.transform());
    auto& plugin = pods.addComponent<quenvale::RocketPlugin>();
    plugin.Canon = &canon;
    plugin.RocketLEmitter = &addPoint(pods, "RocketLEmitter", body, "rocketL");
    plugin.RocketREmitter = &addPoint(pods, "RocketREmitter", body, "rocketR");
    // Looked up by path when a cannon is built, so registerWeaponTemplates() must have run by
    // then.
    plugin.RocketBullet = engine::Templates::find(kRocketTemplatePath);
    canon.CanonPlugin = &plugin;
}

// The scale is set on the new object itself, so whatever is hung beneath it is scaled too.
engine::SpriteRenderer& addGlowSprite(GameObject& parent, const char* name, const char* art, Color color, int order,
                                      float scale) {
    GameObject& o = GameObject::create(name, &parent.transform());
    o.transform().setLocalScale({scale, scale});
    auto& view = o.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(art);
    view.color = color;
    view.sortingOrder = order;
    return view;
}

// Sets the look only; the line's end points are left as they are.
engine::LineRenderer& addLine(GameObject& o, float width, Color color, int order) {
    auto& line = o.addComponent<engine::LineRenderer>();
    line.width = width;
    line.color = color;
    line.sortingOrder = order;
    return line;
}

/// hand -> pivot (swept) -> beam (along its up axis) -> hit marker.
quenvale::LazeLine& addBeam(GameObject& hand, const char* name, quenvale::Canon& canon, Color color) {
    GameObject& pivot = GameObject::create(std::string(name) + "Pivot", &hand.transform());
    GameObject& beam = GameObject::create(name, &pivot.transform());
    // The beam sits on a static body of its own that follows it: the balls it meets are dynamic.
    beam.setLayer(layerOf(quenvale::PhysicsLayers::BULLET));
    auto& contact = beam.addComponent<engine::BoxCollider2D>();
    contact.setSize({kBeamContactWidth, quenvale::LazeLine::kReach});
    // Moved up by half its length so that the box starts at the hand instead of being centred on
    // it: a reach of 10 would put the centre at 5 and cover 0 to 10.
    contact.setOffset({0.0f, quenvale::LazeLine::kReach * 0.5f});
    contact.setTrigger(true);
    // The glow gets an object of its own beneath the beam, so it moves with the beam. Its order of
    // 18 puts it behind the core at 19, and both lie behind the cannon at 20.
    GameObject& glow = GameObject::create("Glow", &beam.transform());
    auto& glowLine = addLine(glow, kBeamGlowWidth, kit::paint::shade(color, 0.25f).withAlpha(kBeamGlowAlpha), kBeamGlowSortingOrder);
    auto& line = addLine(beam, kBeamWidth, kit::paint::mix(color, Color::white(), 0.45f), kBeamSortingOrder);

    // A child of the beam, so it turns with the sweep. It starts at the far end, where a beam that
    // meets nothing would stop.
    GameObject& marker = GameObject::create("LaserHit", &beam.transform());
    marker.setLayer(layerOf(quenvale::PhysicsLayers::BULLET));
    marker.transform().setLocalPosition({0.0f, quenvale::LazeLine::kReach});
    // Kinematic: a boss's hit area has no body of its own, and two static bodies never meet.
    addKinematicBody(marker);
    auto& spot = marker.addComponent<engine::CircleCollider2D>();
    spot.setRadius(kLaserHitRadius);
    spot.setTrigger(true);
    auto& hit = marker.addComponent<quenvale::LaserHit>();
    // The spark is a separate child so that its scale of 0.75 doesn't shrink the marker's
    // collision circle.
    hit.SpriteView = &addGlowSprite(marker, "Spark", art::kMuzzleFlashArt, kit::paint::mix(color, Color::white(), 0.3f),
                                    kLaserHitSortingOrder, kLaserHitScale);
    hit.Canon = &canon;

    // Added last because it needs the lines, the marker and the hand to exist already.
    auto& laze = beam.addComponent<quenvale::LazeLine>();
    laze.Canon = &canon;
    laze.BeamLine = &line;
    laze.BeamGlow = &glowLine;
    laze.LaserHit = &marker;
    laze.Hand = &hand;
    return laze;
}

// Each hand is a glowing sprite and also the parent of its beam, so moving a hand moves the whole
// chain of pivot, beam and marker.
void addLasers(GameObject& root, quenvale::Canon& canon, Color color) {
    GameObject& arms = GameObject::create("LazeBullet", &root.transform());
    auto& plugin = arms.addComponent<quenvale::LazeBullet>();
    plugin.Canon = &canon;
    // Unscaled: the beams hang under the hands and must keep the cannon's scale.
    const Color glow = color.withAlpha(kLaserHandAlpha);
    auto& left = addGlowSprite(arms, "HandLeft", art::kBurstPuffArt, glow, kLaserHandSortingOrder, 1.0f);
    auto& right = addGlowSprite(arms, "HandRight", art::kBurstPuffArt, glow, kLaserHandSortingOrder, 1.0f);
    plugin.HandLeft = &left;
    plugin.HandRight = &right;
    plugin.LeftLaze = &addBeam(left.gameObject(), "LeftLaze", canon, color);
    plugin.RightLaze = &addBeam(right.gameObject(), "RightLaze", canon, color);
    // The cannon has a single plugin pointer, shared by rockets and lasers, so it can carry only
    // one of them.
    canon.CanonPlugin = &plugin;
}

}  // namespace

void registerWeaponTemplates() {
    registerRocketSprite();
    // Smoke and spark come before the rocket because its builder captures references to both. The
    // builder may run long after this function returns, so those references must point to the
    // stored templates and not to copies made here.
    const engine::Template& smoke = engine::Templates::add(
        kRocketSmokeTemplatePath, [](GameObject& root) { buildPuff(root, art::kDustPuffArt); });
    const engine::Template& spark = engine::Templates::add(
        kRocketSparkTemplatePath, [](GameObject& root) { buildPuff(root, art::kBurstPuffArt); });
    engine::Templates::add(kRocketTemplatePath,
                           [&smoke, &spark](GameObject& root) { buildRocket(root, smoke, spark); });
}

// The body must already hold its skeleton, since the rocket points are read from its bones. A
// design with neither weapon, or an id out of range, leaves the cannon unchanged. The range test
// inside hasLasers() also guards the table lookup for the beam colour.
void addCannonWeapon(GameObject& root, int id, quenvale::Canon& canon, const engine::SkeletonAnimation& body) {
    if (hasRockets(id)) addRockets(root, canon, body);
    else if (hasLasers(id)) addLasers(root, canon, cannonDesigns()[static_cast<std::size_t>(id)].decal);
}

}  // namespace content::cannons
