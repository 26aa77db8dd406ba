#pragma once
#include <string>

namespace content::ui {

// The pictures of the idle-earnings dialog and the daily reward calendar.
/// A pale rounded cell, tinted by the calendar: nine-sliced.
inline const std::string kDayCellSprite = "Images/UI/Daily/Cell";
/// A golden glow round a cell: today's highlight, nine-sliced.
inline const std::string kDayGlowSprite = "Images/UI/Daily/Glow";
/// A green badge with a white tick: a day already collected.
inline const std::string kDayDoneSprite = "Images/UI/Daily/Done";
/// A round clock face: the time the player was away.
inline const std::string kIdleClockSprite = "Images/UI/IdleEarn/Clock";

/// How far the glow reaches out beyond the cell it surrounds, in reference units.
inline constexpr float kDayGlowReach = 22.0f;

void registerRewardSprites();

}  // namespace content::ui
