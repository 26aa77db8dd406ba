#pragma once

namespace content::ads {

/// Registers the house ads' pictures and hands the ad network their inventory: slides of the
/// game's cannons and scenery, with the texts shown over them.
void registerHouseAds();

}  // namespace content::ads
