#pragma once

namespace content::ui {

/// Registers the templates of the idle-earnings dialog and the daily reward calendar.
void registerRewardDialogs();

}  // namespace content::ui
