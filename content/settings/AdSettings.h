#pragma once

namespace content::settings {

/// The ads facade on the root plays the live placements, not the test one.
inline constexpr bool kAdsTestMode = false;

/// The ad network's application key and the zone id of every rewarded placement.
void applyAdSettings();

}  // namespace content::settings
