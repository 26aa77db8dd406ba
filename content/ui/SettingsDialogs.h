#pragma once

namespace content::ui {

/// Registers the templates of the settings and the rate-us dialogs.
void registerSettingsDialogs();

}  // namespace content::ui
