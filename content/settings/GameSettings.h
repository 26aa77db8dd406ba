#pragma once

namespace content::settings {

/// The game's addresses (store page, developer page, privacy policy).
void applyGameSettings();

}  // namespace content::settings
