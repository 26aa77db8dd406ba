#pragma once

namespace content::effects {

/// Sprite paths of the ring pictures (white, tinted and faded by the ring itself).
inline constexpr const char* kCircleRingSprite = "Images/Effect/CircleButtonEff";
inline constexpr const char* kRectangleRingSprite = "Images/Effect/RecButtonEff";
/// The rectangle ring's nine-slice border in pixels: its corners never stretch.
inline constexpr float kRectangleRingBorder = 44.0f;

/// Registers the ring sprites and the two press-ring templates, "Prefabs/Effect/CircleButtonEff"
/// and "Prefabs/Effect/RecButtonEff": a UI image (not a pointer target) with an EffectButton.
void registerButtonRingTemplates();

}  // namespace content::effects
