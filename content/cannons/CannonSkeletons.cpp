/*
 * Turns a cannon's design into skeleton data: bones placed from the layout constants, slots that
 * hang the painted sprites on them, and the idle and fire loops. A request passes the id check,
 * then takes a lock and either finds the finished skeleton in the cache or builds it there.
 * Building registers the sprites before the slots look them up, and lays bones before the slots
 * and animations that refer to them by name.
 */
#include "content/cannons/CannonSkeletons.h"

#include <array>
#include <mutex>

#include "content/cannons/CannonDesigns.h"
#include "content/cannons/CannonLayout.h"
#include "content/cannons/CannonSprites.h"
#include "content/kit/paint/Sprites.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "game/common/SkeletonSlots.h"

namespace content::cannons {
namespace {

using engine::Curve;
using engine::SkeletonBuilder;
namespace L = layout;

const Curve kEase = Curve::bezier(0.42f, 0.0f, 0.58f, 1.0f);
const Curve kSnap = Curve::bezier(0.1f, 0.8f, 0.3f, 1.0f);

bool validId(int id) { return id >= 0 && id < kCannonCount; }
// Makes no range check of its own: a negative id would become a huge index in the cast, so callers
// go through validId() first.
const CannonDesign& design(int id) { return cannonDesigns()[static_cast<std::size_t>(id)]; }

void addBones(SkeletonBuilder& b, const CannonDesign& d) {
    const bool tank = d.shape == BodyShape::Tank;
    b.bone("root");
    b.bone("body", "root", {.y = L::kBodyY});
    b.bone("turret", "body", {.y = L::kTurretY});
    b.bone("barrel", "turret", {.y = L::kBarrelY});
    // Hangs from the barrel, so sway and recoil carry the muzzle along, and a longer barrel moves
    // the flash and the bullets' starting point with it.
    b.bone(kMuzzleBone, "barrel", {.y = d.barrelLength});
    b.bone("armL", "body", {.x = -L::kArmX, .y = L::kArmY});
    b.bone("armR", "body", {.x = L::kArmX, .y = L::kArmY});
    // Only rocket designs get these two bones; addRockets() later finds them by name to place the
    // launch points.
    if (d.arms == ArmKind::Rockets) {
        b.bone("rocketL", "armL", {.y = L::kRocketY});
        b.bone("rocketR", "armR", {.y = L::kRocketY});
    }
    // Away from tanks the wheel's centre sits one radius up, so its rim touches y = 0.
    const float wheelY = tank ? L::kWheelY : L::kWheelRadius;
    b.bone("wheelL", "root", {.x = -L::kWheelX, .y = wheelY});
    b.bone("wheelR", "root", {.x = L::kWheelX, .y = wheelY});
}

void addSlots(SkeletonBuilder& b, int id, const CannonDesign& d) {
    const auto part = [id](const char* name) { return kit::paint::sprite(cannonSpritePath(id, name)); };
    const bool tank = d.shape == BodyShape::Tank;
    b.slot("Shadow", "root", part("Shadow"));
    b.slot(quenvale::SkeletonSlots::LASER_L, "armL", part("Arm"));
    b.slot(quenvale::SkeletonSlots::LASER_R, "armR", part("Arm"), {.scaleX = -1.0f});  // the left arm mirrored
    b.slot("Barrel", "barrel", part("Barrel"));
    // A second picture for the same slot, which the fire animation swaps in by name.
    if (d.barrel == BarrelKind::Gatling) b.attachment("Barrel", "BarrelSpin", part("BarrelSpin"));
    b.slot("Flash", kMuzzleBone, part("Flash"), {}, engine::Color::white().withAlpha(0.0f));
    b.slot("Body", "body", part("Body"));
    b.slot("Turret", "turret", part("Turret"));
    if (tank) b.slot("Tread", "root", part("Tread"));
    // 72 is also the side of the Wheel canvas in pixels. The slot comes out 1.2 times the wheel's
    // diameter: a radius of 0.1 gives 0.24.
    const float wheelSize = 2.0f * (tank ? L::kTankWheelRadius : L::kWheelRadius) * 72.0f / 60.0f;
    b.slot(quenvale::SkeletonSlots::WHEEL_L, "wheelL", part("Wheel"), {.width = wheelSize, .height = wheelSize});
    b.slot(quenvale::SkeletonSlots::WHEEL_R, "wheelR", part("Wheel"), {.width = wheelSize, .height = wheelSize});
}

/// A slow breath: the chassis rises and swells, the barrels sway, the arms bob.
void addIdle(SkeletonBuilder& b, const CannonDesign& d) {
    auto idle = b.animation(kIdleAnimation);
    // Tracks end on their starting values at 1.2 s, so the loop has no jump. The single keys on
    // the barrel's offset and the flash hold at rest what the fire animation moves.
    idle.translate("body", {{0.0f, 0, 0, kEase}, {0.6f, 0, 0.012f, kEase}, {1.2f, 0, 0}})
        .scale("body", {{0.0f, 1, 1, kEase}, {0.6f, 0.985f, 1.025f, kEase}, {1.2f, 1, 1}})
        .rotate("barrel", {{0.0f, 0, kEase}, {0.3f, 3.5f, kEase}, {0.9f, -3.5f, kEase}, {1.2f, 0}})
        .translate("barrel", {{0.0f, 0, 0}})
        .rotate("armL", {{0.0f, 0, kEase}, {0.6f, 5, kEase}, {1.2f, 0}})
        .rotate("armR", {{0.0f, 0, kEase}, {0.6f, -5, kEase}, {1.2f, 0}})
        .color("Flash", {{0.0f, engine::Color::white().withAlpha(0.0f)}});
    if (d.barrel == BarrelKind::Gatling) idle.attachment("Barrel", {{0.0f, "Barrel"}});
}

/// One shot, short enough to loop while firing: the barrels kick back, the chassis squashes,
/// the muzzle flashes.
void addFire(SkeletonBuilder& b, const CannonDesign& d) {
    constexpr float kEnd = 0.12f, kKick = 0.03f;
    // Wide barrels recoil a third further than the others.
    const float kick = d.barrel == BarrelKind::Wide ? 0.1f : 0.075f;
    auto fire = b.animation(kFireAnimation);
    fire.translate("barrel", {{0.0f, 0, 0, kSnap}, {kKick, 0, -kick, kEase}, {kEnd, 0, 0}})
        .rotate("barrel", {{0.0f, 0}})
        .scale("body", {{0.0f, 1, 1, kSnap}, {kKick, 1.06f, 0.92f, kEase}, {kEnd, 1, 1}})
        .translate("body", {{0.0f, 0, 0, kSnap}, {kKick, 0, -0.012f, kEase}, {kEnd, 0, 0}})
        .rotate("armL", {{0.0f, 0}, {kKick, -4}, {kEnd, 0}})
        .rotate("armR", {{0.0f, 0}, {kKick, 4}, {kEnd, 0}})
        .scale(kMuzzleBone, {{0.0f, 0.7f, 0.7f}, {kKick, 1.15f, 1.15f}, {0.08f, 0.9f, 0.9f}})
        .color("Flash", {{0.0f, engine::Color::white()},
                         {0.05f, engine::Color::white().withAlpha(0.8f)},
                         {0.08f, engine::Color::white().withAlpha(0.0f)}})
        .duration(kEnd);
    // The swap falls at half of the 0.12 s loop, so each picture shows for 0.06 s and the barrels
    // seem to turn.
    if (d.barrel == BarrelKind::Gatling) fire.attachment("Barrel", {{0.0f, "Barrel"}, {0.06f, "BarrelSpin"}});
}

std::shared_ptr<const engine::SkeletonData> build(int id) {
    const CannonDesign& d = design(id);
    registerCannonSprites(id);
    SkeletonBuilder b("Cannon" + std::to_string(id));
    addBones(b, d);
    addSlots(b, id, d);
    addIdle(b, d);
    addFire(b, d);
    return b.build();
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> cannonSkeleton(int id) {
    if (!validId(id)) return nullptr;
    static std::mutex mutex;
    static std::array<std::shared_ptr<const engine::SkeletonData>, kCannonCount> cache;
    // Held through the build as well, so two threads asking for the same cannon can't both build
    // it; a request for another cannon waits too.
    std::lock_guard lock(mutex);
    auto& entry = cache[static_cast<std::size_t>(id)];
    if (!entry) entry = build(id);
    return entry;
}

std::string cannonName(int id) { return validId(id) ? design(id).name : std::string(); }
bool hasRockets(int id) { return validId(id) && design(id).arms == ArmKind::Rockets; }
bool hasLasers(int id) { return validId(id) && design(id).arms == ArmKind::Laser; }

}  // namespace content::cannons
