#pragma once
#include <string>

namespace content::ui {

// The pictures of the shared dialog look. Every framed piece is nine-sliced, so one picture
// serves every size; each leaves kDialogShadowRoom pixels around its shape for the soft shadow.
inline const std::string kDialogPanelSprite = "Images/UI/Dialog/Panel";
inline const std::string kDialogRibbonSprite = "Images/UI/Dialog/Ribbon";
inline const std::string kDialogButtonPrimarySprite = "Images/UI/Dialog/ButtonPrimary";
inline const std::string kDialogButtonSecondarySprite = "Images/UI/Dialog/ButtonSecondary";
inline const std::string kDialogButtonVideoSprite = "Images/UI/Dialog/ButtonVideo";
inline const std::string kDialogCloseSprite = "Images/UI/Dialog/Close";
inline const std::string kDialogAmountWellSprite = "Images/UI/Dialog/AmountWell";
inline const std::string kDialogSpinnerSprite = "Images/UI/Dialog/Spinner";
inline const std::string kDialogVideoIconSprite = "Images/UI/Dialog/VideoIcon";
inline const std::string kDialogToastSprite = "Images/UI/Dialog/Toast";

inline constexpr float kDialogShadowRoom = 16.0f;
/// The darker lip under a button's face, in reference units.
inline constexpr float kDialogButtonLip = 10.0f;

void registerDialogSprites();

}  // namespace content::ui
