/*
 * Holds the table of looks that the cannon sprites are painted from, one row per cannon. The row's
 * position is the cannon id, so reordering rows gives existing ids a different look and arms.
 */
#include "content/cannons/CannonDesigns.h"

#include "content/kit/paint/Palette.h"

namespace content::cannons {

// The table is built on the first call and the same array is returned from then on, so callers may
// keep the reference. Rows are filled by position: the four colours are body, accent, metal and
// decal, and swapping two still compiles. Too many rows fail to compile, but a missing one leaves
// an empty entry with a null name, so kCannonCount must change together with the rows.
const std::array<CannonDesign, kCannonCount>& cannonDesigns() {
    using kit::paint::hex;
    // Rockets ride on 3 and 6, lasers on 5 and 8: the arms of those ids carry pods.
    static const std::array<CannonDesign, kCannonCount> designs{{
        {"Rookie", hex("#3fa9ff"), hex("#ffd23f"), hex("#5d6f9c"), hex("#ffffff"), BodyShape::Dome,
         BarrelKind::Single, ArmKind::Ornament, Decal::Star, 0.50f},
        {"Twin Pop", hex("#ff8a2a"), hex("#fff0c2"), hex("#6b5a7a"), hex("#ffe45c"), BodyShape::Box,
         BarrelKind::Twin, ArmKind::Ornament, Decal::Stripes, 0.46f},
        {"Trident", hex("#9b5cff"), hex("#5ce1e6"), hex("#4b3f8f"), hex("#ffe45c"), BodyShape::Pill,
         BarrelKind::Triple, ArmKind::Ornament, Decal::Chevron, 0.44f},
        {"Rocket Roo", hex("#ff4d5e"), hex("#ffe066"), hex("#5a5f78"), hex("#ffffff"), BodyShape::Tank,
         BarrelKind::Single, ArmKind::Rockets, Decal::Flame, 0.52f},
        {"Buzz Gatling", hex("#ffc928"), hex("#3b3f58"), hex("#7a8199"), hex("#2b2d3f"), BodyShape::Box,
         BarrelKind::Gatling, ArmKind::Ornament, Decal::Bolt, 0.50f},
        {"Zap Bot", hex("#23c9b0"), hex("#e9fbff"), hex("#4f7f99"), hex("#8ff7ff"), BodyShape::Robot,
         BarrelKind::Single, ArmKind::Laser, Decal::Ring, 0.48f},
        {"Boom Tank", hex("#6aa84f"), hex("#d9c27a"), hex("#556b3f"), hex("#3f6b2f"), BodyShape::Tank,
         BarrelKind::Wide, ArmKind::Rockets, Decal::Dots, 0.40f},
        {"Bubblegum", hex("#ff6fb5"), hex("#7ee8c6"), hex("#c94f8f"), hex("#ffffff"), BodyShape::Dome,
         BarrelKind::Wide, ArmKind::Ornament, Decal::Heart, 0.38f},
        {"Photon Knight", hex("#f4f6fb"), hex("#ffb020"), hex("#7c8cae"), hex("#3fa9ff"), BodyShape::Robot,
         BarrelKind::Twin, ArmKind::Laser, Decal::Crown, 0.50f},
        {"Dragon King", hex("#3b2a4a"), hex("#ff5a3c"), hex("#6e4a8a"), hex("#ffcf5c"), BodyShape::Pill,
         BarrelKind::Quad, ArmKind::Ornament, Decal::Skull, 0.50f},
    }};
    return designs;
}

}  // namespace content::cannons
