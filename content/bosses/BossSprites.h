#pragma once
#include <string>
#include <string_view>

#include "content/kit/paint/Picture.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/Math.h"

namespace content::bosses {

/// "Images/Bosses/<boss>/<part>", boss being "Gloomwing", "Cragmaw" or "Bomb".
std::string bossSpritePath(std::string_view boss, std::string_view part);

inline constexpr const char* kGloomwing = "Gloomwing";
inline constexpr const char* kCragmaw = "Cragmaw";
inline constexpr const char* kBomb = "Bomb";

/// Registers every boss and bomb picture (drawn when first loaded); calling it again costs nothing.
///
///   Gloomwing: Body, Wing (the right one; the skeleton mirrors it), Horn, Foot, Eye, EyeShut,
///              Mouth, MouthOpen, Hatch, EyeGlow, Flash (the body in white, for the hit flash)
///   Cragmaw:   Shell, Stalk, Eye, EyeShut, Arm (right; with the lower jaw), Pincer (upper jaw),
///              Legs (right), Mouth, MouthOpen, Flash (the shell in white)
///   Bomb:      Body (the lit bomb)
void registerBossSprites();

namespace detail {

/// One part's picture: its canvas and where the bone's origin lies on it (pixels from the
/// top-left, y down).
struct PartPicture {
    const char* name;
    int width;
    int height;
    engine::Vec2 pivotPixels;
    kit::paint::Drawing draw;
};
void registerPart(std::string_view boss, const PartPicture& part);

/// Units of the boss layout to canvas pixels.
inline constexpr float px(float units) { return units * 128.0f; }

void registerGloomwingSprites();
void registerCragmawSprites();
void registerBombSprites();

}  // namespace detail

}  // namespace content::bosses
