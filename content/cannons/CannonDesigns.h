#pragma once
#include <array>

#include "engine/core/Math.h"

namespace content::cannons {

enum class BodyShape { Dome, Box, Tank, Robot, Pill };
enum class BarrelKind { Single, Twin, Triple, Gatling, Wide, Quad };
enum class ArmKind { Ornament, Rockets, Laser };
enum class Decal { Star, Stripes, Bolt, Heart, Flame, Crown, Dots, Chevron, Ring, Skull };

/// How one cannon looks: everything its sprites and skeleton are drawn from.
struct CannonDesign {
    const char* name;
    engine::Color body;     // the chassis paint
    engine::Color accent;   // turret, rims and pods
    engine::Color metal;    // barrels
    engine::Color decal;
    BodyShape shape;
    BarrelKind barrel;
    ArmKind arms;
    Decal mark;
    float barrelLength;  // world units at scale 1, from the turret's centre to the muzzle
};

inline constexpr int kCannonCount = 10;

/// The ten designs, indexed by cannon id.
const std::array<CannonDesign, kCannonCount>& cannonDesigns();

}  // namespace content::cannons
