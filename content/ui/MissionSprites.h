#pragma once
#include <string>

namespace content::ui {

// The pictures of the daily missions and the ad daily reward dialogs.
inline const std::string kMissionRowSprite = "Images/UI/Missions/Row";
inline const std::string kMissionBallIconSprite = "Images/UI/Missions/BallIcon";
inline const std::string kMissionPlayIconSprite = "Images/UI/Missions/PlayIcon";
inline const std::string kMissionCheckSprite = "Images/UI/Missions/Check";
/// White, so the step takes the tint of the state it shows.
inline const std::string kMissionStepSprite = "Images/UI/Missions/Step";
inline const std::string kMissionTrackSprite = "Images/UI/Missions/Track";
inline const std::string kMissionChestSprite = "Images/UI/Missions/Chest";
inline const std::string kAdDailyGiftSprite = "Images/UI/AdDaily/Gift";

/// Room left round the row card for its shadow.
inline constexpr float kMissionRowRoom = 12.0f;

void registerMissionSprites();

}  // namespace content::ui
