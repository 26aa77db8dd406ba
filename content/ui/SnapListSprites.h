#pragma once
#include <string>

namespace content::ui {

/// A rounded card, white to pale grey, meant to be tinted; framed (nine-sliced).
inline const std::string kSnapCardSprite = "Images/UI/SnapList/Card";
/// A white page dot, meant to be tinted.
inline const std::string kSnapDotSprite = "Images/UI/SnapList/Dot";

void registerSnapListSprites();

}  // namespace content::ui
