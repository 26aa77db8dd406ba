#pragma once
#include <string>

namespace content::ui {

// The main menu's own pictures; its buttons and chips reuse the dialog and HUD looks.
inline const std::string kMenuCardSprite = "Images/UI/Menu/UpgradeCard";
inline const std::string kMenuFlashSprite = "Images/UI/Menu/UpgradeFlash";
inline const std::string kMenuSpeedIconSprite = "Images/UI/Menu/SpeedIcon";
inline const std::string kMenuPowerIconSprite = "Images/UI/Menu/PowerIcon";
inline const std::string kMenuRoundButtonSprite = "Images/UI/Menu/RoundButton";
inline const std::string kMenuRankGlyphSprite = "Images/UI/Menu/RankGlyph";
inline const std::string kMenuShopGlyphSprite = "Images/UI/Menu/ShopGlyph";
inline const std::string kMenuSettingGlyphSprite = "Images/UI/Menu/SettingGlyph";
inline const std::string kMenuMissionGlyphSprite = "Images/UI/Menu/MissionGlyph";
inline const std::string kMenuGiftGlyphSprite = "Images/UI/Menu/GiftGlyph";
inline const std::string kMenuDotSprite = "Images/UI/Menu/Dot";
inline const std::string kMenuHintBubbleSprite = "Images/UI/Menu/HintBubble";
inline const std::string kMenuHintArrowSprite = "Images/UI/Menu/HintArrow";
inline const std::string kMenuHandSprite = "Images/UI/Menu/Hand";
inline const std::string kMenuSwooshSprite = "Images/UI/Menu/Swoosh";
inline const std::string kMenuSwipeBarSprite = "Images/UI/Menu/SwipeBar";

/// Framed pictures leave this much room round their shape for the soft shadow or glow.
inline constexpr float kMenuShadowRoom = 16.0f;

void registerMainMenuSprites();

}  // namespace content::ui
