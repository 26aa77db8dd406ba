#pragma once

namespace content::ui {

/// Pills drawn with a soft shadow carry this much transparent room on every side; an image using
/// one reaches this far beyond the rect it stands for.
inline constexpr float kHudShadowRoom = 12.0f;

/// The bar track's and the chips' visible height in canvas units.
inline constexpr float kHudBarHeight = 52.0f;
inline constexpr float kHudChipHeight = 60.0f;
/// How far the fill sits inside the track's white rim.
inline constexpr float kHudBarRim = 6.0f;

void registerPlayHudSprites();

}  // namespace content::ui
