#pragma once

namespace content::settings {

/// The game's addresses (store page, developer page, privacy policy) and its ad keys.
void applyGameSettings();

}  // namespace content::settings
