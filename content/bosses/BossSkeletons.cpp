/*
 * Builds the skeletons and animations of the two bosses and of the bomb's spark. Each public
 * function registers the sprites, then fills a SkeletonBuilder with bones, slots and animations in
 * that order, and keeps the built result for later calls. Bones, slots and pictures are tied
 * together by name strings, so a renamed part has to be changed in its bones, its slots and each
 * animation that keys it. Left and right parts come from one set of numbers through the mirroring
 * helpers.
 */
#include "content/bosses/BossSkeletons.h"

#include <mutex>
#include <string>

#include "content/bosses/BossLayout.h"
#include "content/bosses/BossSprites.h"
#include "engine/skeleton/SkeletonBuilder.h"

namespace content::bosses {
namespace {

using engine::Color;
using engine::Curve;
using engine::SkeletonBuilder;
namespace L = layout;

// kEase starts and ends gently, while kSnap covers most of the way at once and then settles. A
// curve stands on the key that opens a stretch and shapes the way to the next key, which is why
// the last key of a track has none.
const Curve kEase = Curve::bezier(0.42f, 0.0f, 0.58f, 1.0f);
const Curve kSnap = Curve::bezier(0.1f, 0.8f, 0.3f, 1.0f);
// What death leaves of the colours: a drained, bruised grey.
const Color kDrained{0.62f, 0.6f, 0.7f, 1.0f};

// Looks the picture up by path, so registerBossSprites() has to run first; the public functions
// below call it before they add any slot.
std::shared_ptr<const engine::Sprite> part(const char* boss, const char* name) {
    return kit::paint::sprite(bossSpritePath(boss, name));
}

/// A pair of mirrored bones on `parent`: the right one at `at`, the left one at (-x, y); the left
/// one's rotation is mirrored too.
void pairOfBones(SkeletonBuilder& b, const std::string& name, const char* parent, engine::Vec2 at, float rotation = 0.0f) {
    // `rotation` goes unchanged to the left bone and negated to the right one: the horns' 14 gives
    // 14 on the left and -14 on the right.
    b.bone(name + "L", parent, {.x = -at.x, .y = at.y, .rotation = rotation});
    b.bone(name + "R", parent, {.x = at.x, .y = at.y, .rotation = -rotation});
}

/// Mirrored slots showing one picture (drawn for the right side): the left one flipped.
void pairOfSlots(SkeletonBuilder& b, const std::string& slot, const std::string& bone, const char* boss,
                 const char* picture, float scale = 1.0f) {
    // Only the picture is flipped, by the negative x scale; the bone under it is not. That is why
    // child offsets and rotation keys for the left side have to be mirrored separately.
    b.slot(slot + "L", bone + "L", part(boss, picture), {.scaleX = -scale, .scaleY = scale});
    b.slot(slot + "R", bone + "R", part(boss, picture), {.scaleX = scale, .scaleY = scale});
}

/// Keys `degrees` on the right bone and the mirror image on the left one.
void mirroredRotate(engine::AnimationBuilder& a, const std::string& bone, std::vector<engine::RotateKey> keys) {
    // The right bone must be keyed before the loop, which negates the keys in place. A wing key of
    // 30 degrees gives 30 on the right and -30 on the left, with times and curves unchanged.
    a.rotate(bone + "R", keys);
    for (auto& key : keys) key.degrees = -key.degrees;
    a.rotate(bone + "L", std::move(keys));
}

// Fades the named slots from their full colours to kDrained by `end`. A slot missing from the list
// keeps its colours, so a new slot on a boss has to be added to its death animation as well.
void drain(engine::AnimationBuilder& a, std::initializer_list<const char*> slots, float end) {
    for (const char* slot : slots) a.color(slot, {{0.0f, Color::white(), kEase}, {end, kDrained}});
}

// ---- Gloomwing -----------------------------------------------------------------------------

constexpr float kWingScale = 0.55f;  // the wing picture is drawn large for a clean outline

// Everything hangs from "body", so moving, tilting or squashing that bone carries all the parts
// along. No animation here keys "root", which stays still beneath the bobbing and shaking.
void gloomwingBones(SkeletonBuilder& b) {
    b.bone("root");
    b.bone("body", "root");
    pairOfBones(b, "wing", "body", L::kWingShoulder);
    pairOfBones(b, "horn", "body", L::kWingHorn, 14.0f);
    pairOfBones(b, "foot", "body", L::kWingFoot);
    b.bone("hatch", "body", {.x = L::kWingHatch.x, .y = L::kWingHatch.y});
    b.bone("mouth", "body", {.x = L::kWingMouth.x, .y = L::kWingMouth.y});
    b.bone(kEyeBone, "body", {.x = L::kWingEye.x, .y = L::kWingEye.y});
}

void gloomwingSlots(SkeletonBuilder& b) {
    pairOfSlots(b, "Wing", "wing", kGloomwing, "Wing", kWingScale);
    pairOfSlots(b, "Foot", "foot", kGloomwing, "Foot");
    pairOfSlots(b, "Horn", "horn", kGloomwing, "Horn");
    b.slot("Hatch", "hatch", part(kGloomwing, "Hatch"));
    b.slot("Body", "body", part(kGloomwing, "Body"));
    b.slot("Mouth", "mouth", part(kGloomwing, "Mouth"));
    // A second picture for the same slot: attachment keys switch between "MouthOpen" and the first
    // picture, which goes by the slot's own name.
    b.attachment("Mouth", "MouthOpen", part(kGloomwing, "MouthOpen"));
    b.slot(kEyeSlot, kEyeBone, part(kGloomwing, "Eye"));
    b.attachment(kEyeSlot, "EyeShut", part(kGloomwing, "EyeShut"));
}

/// Hovering: the body bobs, the wings beat twice, the feet dangle and the eye blinks once.
void gloomwingIdle(SkeletonBuilder& b) {
    auto a = b.animation(kIdleAnimation);
    // The cycle lasts 1.2 s, and the moving tracks end on the values they began with, so it
    // repeats without a jump.
    a.translate("body", {{0.0f, 0, 0, kEase}, {0.6f, 0, 0.08f, kEase}, {1.2f, 0, 0}});
    mirroredRotate(a, "wing", {{0.0f, 0, kEase}, {0.3f, 30, kEase}, {0.6f, -12, kEase}, {0.9f, 30, kEase}, {1.2f, 0}});
    mirroredRotate(a, "foot", {{0.0f, 0, kEase}, {0.6f, 10, kEase}, {1.2f, 0}});
    // The tracks with a single key at 0 hold the rest pose of parts that the attack, hit or death
    // animations change, such as the hatch, the horns and the open mouth.
    mirroredRotate(a, "horn", {{0.0f, 0}});
    // The blink takes only the end of the cycle: the eye stays open until 0.94 s, is squashed to
    // 15% of its height at 1.0 s and is open again at 1.08 s.
    a.scale(kEyeBone, {{0.0f, 1, 1}, {0.94f, 1, 1, kEase}, {1.0f, 1.05f, 0.15f, kEase}, {1.08f, 1, 1}});
    a.scale("hatch", {{0.0f, 1, 1}});
    a.scale("body", {{0.0f, 1, 1}});
    a.rotate("body", {{0.0f, 0}});
    a.attachment("Mouth", {{0.0f, "Mouth"}});
    a.attachment(kEyeSlot, {{0.0f, kEyeSlot}});
}

/// Dropping a bomb: a squash, the mouth roars open, the wings beat hard and the hatch pops
/// around the moment the bomb leaves it.
void gloomwingAttack(SkeletonBuilder& b) {
    auto a = b.animation(kAttackAnimation);
    // Width and height change in opposite directions, 1.12 by 0.88 and then 0.94 by 1.08, so the
    // body seems to keep its volume as it squashes and stretches.
    a.scale("body", {{0.0f, 1, 1, kSnap}, {0.15f, 1.12f, 0.88f, kEase}, {0.35f, 0.94f, 1.08f, kEase}, {0.6f, 1.03f, 0.98f, kEase}, {0.9f, 1, 1}});
    a.translate("body", {{0.0f, 0, 0, kSnap}, {0.15f, 0, -0.1f, kEase}, {0.35f, 0, 0.12f, kEase}, {0.9f, 0, 0}});
    mirroredRotate(a, "wing", {{0.0f, 0, kSnap}, {0.15f, 42, kEase}, {0.4f, -22, kEase}, {0.9f, 0}});
    mirroredRotate(a, "foot", {{0.0f, 0}, {0.15f, -14}, {0.5f, 8}, {0.9f, 0}});
    // The key at 0.3 s repeats the rest size to hold the hatch still until then; without it the
    // hatch would swell slowly from the start instead of popping open by 0.42 s.
    a.scale("hatch", {{0.0f, 1, 1}, {0.3f, 1.0f, 1.0f, kSnap}, {0.42f, 1.3f, 1.4f, kEase}, {0.7f, 0.95f, 0.95f, kEase}, {0.9f, 1, 1}});
    a.scale(kEyeBone, {{0.0f, 1, 1, kSnap}, {0.15f, 1.14f, 1.14f, kEase}, {0.5f, 1, 1}});
    a.attachment("Mouth", {{0.0f, "MouthOpen"}, {0.72f, "Mouth"}});
    a.attachment(kEyeSlot, {{0.0f, kEyeSlot}});
}

// A flinch of 0.2 s that keys the body's scale and nothing else, so it sets no pose of its own for
// the wings, the mouth or the eye.
void gloomwingHit(SkeletonBuilder& b) {
    auto a = b.animation(kHitAnimation);
    a.scale("body", {{0.0f, 1, 1, kSnap}, {0.06f, 0.94f, 1.06f, kEase}, {0.2f, 1, 1}});
}

/// Death: the eye is crossed out, the body shudders and sags, the wings fold and the colour drains.
void gloomwingDie(SkeletonBuilder& b) {
    constexpr float kEnd = 1.9f;
    auto a = b.animation(kDieAnimation);
    a.attachment(kEyeSlot, {{0.0f, "EyeShut"}});
    a.attachment("Mouth", {{0.0f, "MouthOpen"}});
    // The swings shrink from 12 through -10 and 8 to -5 degrees before the body tips over to -16.
    // Unlike the other animations, death doesn't return to rest: its last keys are the slumped
    // pose.
    a.rotate("body", {{0.0f, 0, kEase}, {0.18f, 12, kEase}, {0.4f, -10, kEase}, {0.62f, 8, kEase}, {0.9f, -5, kEase}, {kEnd, -16}});
    a.scale("body", {{0.0f, 1, 1, kSnap}, {0.1f, 1.15f, 0.85f, kEase}, {0.3f, 0.96f, 1.05f, kEase}, {kEnd, 0.92f, 0.9f}});
    a.translate("body", {{0.0f, 0, 0}, {kEnd, 0, -0.1f}});
    mirroredRotate(a, "wing", {{0.0f, 0, kEase}, {0.3f, 34, kEase}, {1.2f, -58, kEase}, {kEnd, -64}});
    mirroredRotate(a, "foot", {{0.0f, 0, kEase}, {0.5f, 30, kEase}, {kEnd, 12}});
    mirroredRotate(a, "horn", {{0.0f, 0}, {kEnd, -10}});
    // Holds the eye at full size, since the blink squashes it and the attack enlarges it; the
    // crossed-out picture would otherwise share that distortion.
    a.scale(kEyeBone, {{0.0f, 1, 1}});
    drain(a, {"Body", "WingL", "WingR", "FootL", "FootR", "HornL", "HornR", "Hatch", "Mouth", kEyeSlot}, kEnd);
}

// ---- Cragmaw -------------------------------------------------------------------------------

void cragmawBones(SkeletonBuilder& b) {
    b.bone("root");
    b.bone("body", "root");
    pairOfBones(b, "legs", "body", L::kCragLegs);
    pairOfBones(b, "arm", "body", L::kCragArm);
    // The pincers hang from the arms, so they swing with them and their own keys add to the arm's
    // turn. At rest the right hinge lies at (1.05 + 0.88, -0.05 + 0.52) = (1.93, 0.47) from the
    // body; the left offset has x negated by hand.
    b.bone("pincerL", "armL", {.x = -L::kCragPincer.x, .y = L::kCragPincer.y});
    b.bone("pincerR", "armR", {.x = L::kCragPincer.x, .y = L::kCragPincer.y});
    pairOfBones(b, "stalk", "body", L::kCragStalk, 12.0f);
    // Each eye sits at the top of its stalk, 0.55 up the stalk's own axis, so tilting a stalk
    // swings its eye along.
    b.bone("eyeL", "stalkL", {.y = L::kCragStalkLength});
    b.bone("eyeR", "stalkR", {.y = L::kCragStalkLength});
    b.bone("mouth", "body", {.x = L::kCragMouth.x, .y = L::kCragMouth.y});
}

void cragmawSlots(SkeletonBuilder& b) {
    pairOfSlots(b, "Legs", "legs", kCragmaw, "Legs");
    // Adds an arm and its pincer together for one side and then the other; two pairOfSlots() calls
    // would put both arms ahead of both pincers.
    for (const char* side : {"L", "R"}) {
        const float flip = side[0] == 'L' ? -1.0f : 1.0f;
        b.slot(std::string("Arm") + side, std::string("arm") + side, part(kCragmaw, "Arm"), {.scaleX = flip});
        b.slot(std::string("Pincer") + side, std::string("pincer") + side, part(kCragmaw, "Pincer"), {.scaleX = flip});
    }
    b.slot("Shell", "body", part(kCragmaw, "Shell"));
    b.slot("Mouth", "mouth", part(kCragmaw, "Mouth"));
    b.attachment("Mouth", "MouthOpen", part(kCragmaw, "MouthOpen"));
    pairOfSlots(b, "Stalk", "stalk", kCragmaw, "Stalk");
    for (const char* side : {"L", "R"}) {
        const std::string slot = std::string("Eye") + side;
        b.slot(slot, std::string("eye") + side, part(kCragmaw, "Eye"), {.scaleX = side[0] == 'L' ? -1.0f : 1.0f});
        // Each eye is a slot of its own and needs its own "EyeShut" picture, which pairOfSlots()
        // doesn't add.
        b.attachment(slot, "EyeShut", part(kCragmaw, "EyeShut"));
    }
}

/// Waiting: the shell breathes, the claws sway and snap twice, the eyes look about.
void cragmawIdle(SkeletonBuilder& b) {
    auto a = b.animation(kIdleAnimation);
    a.translate("body", {{0.0f, 0, 0, kEase}, {0.8f, 0, -0.05f, kEase}, {1.6f, 0, 0}});
    a.scale("body", {{0.0f, 1, 1, kEase}, {0.8f, 1.03f, 0.97f, kEase}, {1.6f, 1, 1}});
    a.rotate("body", {{0.0f, 0}});
    mirroredRotate(a, "arm", {{0.0f, 0, kEase}, {0.8f, 7, kEase}, {1.6f, 0}});
    // The zero keys at 0.3 s and 1.0 s keep the claws shut until each snap begins; each one then
    // opens to 24 degrees in 0.12 s and closes in 0.14 s.
    mirroredRotate(a, "pincer", {{0.0f, 0}, {0.3f, 0, kSnap}, {0.42f, 24, kEase}, {0.56f, 0}, {1.0f, 0, kSnap}, {1.12f, 24, kEase}, {1.26f, 0}});
    mirroredRotate(a, "stalk", {{0.0f, 0, kEase}, {0.5f, -9, kEase}, {1.1f, 7, kEase}, {1.6f, 0}});
    mirroredRotate(a, "legs", {{0.0f, 0, kEase}, {0.8f, 5, kEase}, {1.6f, 0}});
    a.attachment("Mouth", {{0.0f, "Mouth"}});
    a.attachment("EyeL", {{0.0f, "EyeL"}});
    a.attachment("EyeR", {{0.0f, "EyeR"}});
}

/// A roar: both claws go up wide open and slam shut.
void cragmawAttack(SkeletonBuilder& b) {
    auto a = b.animation(kAttackAnimation);
    // The arms rise for 0.3 s, and the kSnap on that key drives the slam down to -14 degrees by
    // 0.45 s, past rest, before they ease back by 1.0 s. Pincers and body have keys at the same
    // two times, so the three have to be retimed together.
    mirroredRotate(a, "arm", {{0.0f, 0, kEase}, {0.3f, 34, kSnap}, {0.45f, -14, kEase}, {1.0f, 0}});
    mirroredRotate(a, "pincer", {{0.0f, 0, kEase}, {0.3f, 36, kSnap}, {0.45f, 0}});
    a.scale("body", {{0.0f, 1, 1}, {0.3f, 0.96f, 1.06f, kSnap}, {0.45f, 1.08f, 0.9f, kEase}, {1.0f, 1, 1}});
    mirroredRotate(a, "stalk", {{0.0f, 0}, {0.3f, 10}, {0.5f, -6}, {1.0f, 0}});
    a.attachment("Mouth", {{0.0f, "MouthOpen"}, {0.8f, "Mouth"}});
}

// The same 0.2 s flinch as Gloomwing's, but the shell goes wide and flat where the other body goes
// narrow and tall.
void cragmawHit(SkeletonBuilder& b) {
    auto a = b.animation(kHitAnimation);
    a.scale("body", {{0.0f, 1, 1, kSnap}, {0.06f, 1.05f, 0.95f, kEase}, {0.2f, 1, 1}});
}

/// Death: the eyes cross out and droop, the claws fall open, the shell slumps and greys.
void cragmawDie(SkeletonBuilder& b) {
    // The closing keys and the colour drain share this time, so the slump and the greying finish
    // together.
    constexpr float kEnd = 1.9f;
    auto a = b.animation(kDieAnimation);
    a.attachment("EyeL", {{0.0f, "EyeShut"}});
    a.attachment("EyeR", {{0.0f, "EyeShut"}});
    a.attachment("Mouth", {{0.0f, "MouthOpen"}});
    mirroredRotate(a, "arm", {{0.0f, 0, kSnap}, {0.2f, 24, kEase}, {1.0f, -52, kEase}, {kEnd, -60}});
    mirroredRotate(a, "pincer", {{0.0f, 0}, {0.2f, 30, kEase}, {kEnd, 20}});
    mirroredRotate(a, "stalk", {{0.0f, 0, kSnap}, {0.2f, 12, kEase}, {1.2f, -48, kEase}, {kEnd, -52}});
    mirroredRotate(a, "legs", {{0.0f, 0}, {kEnd, -18}});
    a.rotate("body", {{0.0f, 0, kEase}, {0.15f, -8, kEase}, {0.35f, 7, kEase}, {0.6f, -5, kEase}, {kEnd, 4}});
    a.scale("body", {{0.0f, 1, 1, kSnap}, {0.12f, 0.9f, 1.1f, kEase}, {0.4f, 1.06f, 0.95f, kEase}, {kEnd, 1.08f, 0.86f}});
    drain(a, {"Shell", "ArmL", "ArmR", "PincerL", "PincerR", "StalkL", "StalkR", "EyeL", "EyeR", "LegsL", "LegsR", "Mouth"}, kEnd);
}

// ---- The bomb's spark ----------------------------------------------------------------------

/// Flickering and turning: the fuse is burning down.
void sparkFizz(SkeletonBuilder& b) {
    // The star has eight points and looks the same after each 45 degrees, so a turn of -90 ends on
    // the picture it began with. Scale and colour are also back at their starting values, and the
    // 0.32 s cycle can repeat without a visible jump.
    b.animation(kFizzAnimation)
        .scale("spark", {{0.0f, 1, 1}, {0.06f, 1.35f, 1.35f}, {0.12f, 0.8f, 0.8f}, {0.2f, 1.25f, 1.25f}, {0.26f, 0.9f, 0.9f}, {0.32f, 1, 1}})
        .rotate("spark", {{0.0f, 0, Curve::Linear}, {0.32f, -90}})
        .color("Spark", {{0.0f, Color::white()}, {0.12f, Color{1.0f, 0.85f, 0.6f, 0.85f}}, {0.2f, Color::white()}});
}

template <class Build>
std::shared_ptr<const engine::SkeletonData> cached(Build build) {
    // Each lambda has its own type, so each caller gets its own copy of these statics. Passing two
    // builders of one type, such as plain function pointers, would make them share a single
    // skeleton.
    static std::mutex mutex;
    static std::shared_ptr<const engine::SkeletonData> data;
    std::lock_guard lock(mutex);
    // The lock is held while building, so threads that arrive together build only once. If build()
    // throws, `data` stays null and the next call tries again. A builder must not ask for its own
    // skeleton, as the mutex isn't recursive.
    if (!data) data = build();
    return data;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> bombSparkSkeleton() {
    return cached([] {
        // Any of the three skeletons may be asked for first, so each builder registers the sprites
        // itself.
        registerBossSprites();
        SkeletonBuilder b("BombSpark");
        b.bone("spark");
        b.slot("Spark", "spark", part(kBomb, "Spark"));
        sparkFizz(b);
        return b.build();
    });
}

std::shared_ptr<const engine::SkeletonData> gloomwingSkeleton() {
    return cached([] {
        registerBossSprites();
        SkeletonBuilder b(kGloomwing);
        gloomwingBones(b);
        gloomwingSlots(b);
        gloomwingIdle(b);
        gloomwingAttack(b);
        gloomwingHit(b);
        gloomwingDie(b);
        return b.build();
    });
}

std::shared_ptr<const engine::SkeletonData> cragmawSkeleton() {
    return cached([] {
        registerBossSprites();
        SkeletonBuilder b(kCragmaw);
        cragmawBones(b);
        cragmawSlots(b);
        cragmawIdle(b);
        cragmawAttack(b);
        cragmawHit(b);
        cragmawDie(b);
        return b.build();
    });
}

}  // namespace content::bosses
