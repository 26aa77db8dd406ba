#pragma once

namespace content::ui {

/// Registers the template of the ad daily reward dialog.
void registerAdDailyRewardDialog();

}  // namespace content::ui
