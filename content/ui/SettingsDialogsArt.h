/*
 * Names the six sprites of the settings and rate-us dialogs. The same constants serve their
 * registration in registerSettingsDialogsArt and their lookup in the dialog builders, so both
 * sides agree.
 */
#pragma once
#include <string>

namespace content::ui {

// The pictures of the settings and rate-us dialogs.
inline const std::string kSettingMusicGlyph = "Images/UI/Setting/Music";
inline const std::string kSettingSoundGlyph = "Images/UI/Setting/Sound";
inline const std::string kSettingVibrateGlyph = "Images/UI/Setting/Vibrate";
inline const std::string kSettingOffMark = "Images/UI/Setting/OffMark";
inline const std::string kRateStar = "Images/UI/RateUs/Star";
inline const std::string kRateHeart = "Images/UI/RateUs/Heart";

void registerSettingsDialogsArt();

}  // namespace content::ui
