#pragma once

namespace content::ui {

/// Registers the templates of the daily missions and the ad daily reward.
void registerMissionDialogs();

}  // namespace content::ui
