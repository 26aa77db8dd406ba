#pragma once
#include <string>

namespace content::ads {

// The house ads' own pictures, painted on the 720 x 1280 reference canvas at the size they are
// shown (the ad scales them with the screen). The bands (bar track, bar fill, close pill) are
// pills whose round ends are half their height wide: the ad stretches their middles.
//
//   "Images/Ads/Logo"            the title banner: a white-rimmed orange plate with ribbon tails
//   "Images/Ads/CaptionRibbon"   the violet ribbon under each slide's caption
//   "Images/Ads/CallToAction"    the big green button
//   "Images/Ads/CloseButton"     a navy X in a white circle 92 pixels across, with a soft shadow
//   "Images/Ads/CountdownBadge"  a dark disc with a white ring behind the seconds left
//   "Images/Ads/ClosePill"       the dark pill behind an interstitial's "Close in N"
//   "Images/Ads/BarTrack"        the progress bar's groove, 26 pixels high
//   "Images/Ads/BarFill"         its golden fill, 16 pixels high
//   "Images/Ads/AdBadge"         the small yellow "AD" mark
inline const std::string kAdArtFolder = "Images/Ads/";

std::string houseAdArtPath(const std::string& name);

/// Registers every picture above (painted on first load).
void registerHouseAdArt();

}  // namespace content::ads
