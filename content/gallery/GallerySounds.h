#pragma once
#include <string>

namespace content::gallery {

inline const std::string kClickClip = "Audios/Gallery/click";
inline const std::string kCoinClip = "Audios/Gallery/coin";
inline const std::string kMusicClip = "Audios/Gallery/music";

/// The gallery's synthesized sounds: a click, a coin pickup and a short music loop.
void registerGallerySounds();

}  // namespace content::gallery
